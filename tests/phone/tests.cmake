# The phone's library in a real Java machine, on the host tests' activity: the run loads
# libtavo2.so, runs its start hook, launches the game on its surface and calls the game's natives.
if(NOT TARGET tavo2_phone)
  return()
endif()
file(REAL_PATH "${TAVO_JAVAC}" phone_javac)
get_filename_component(phone_java_bin "${phone_javac}" DIRECTORY)
set(phone_source ${CMAKE_CURRENT_LIST_DIR}/org/tavo2/app/LibraryRun.java
  ${CMAKE_CURRENT_LIST_DIR}/../fixtures/host/org/tavo2/app/TavoActivity.java)
set(phone_classes ${CMAKE_CURRENT_BINARY_DIR}/phone-classes)
add_custom_command(OUTPUT ${phone_classes}/compiled.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${phone_classes}
  COMMAND ${phone_javac} -encoding UTF-8 -Xlint:all -Werror -d ${phone_classes} ${phone_source}
  COMMAND ${CMAKE_COMMAND} -E touch ${phone_classes}/compiled.stamp
  DEPENDS ${phone_source}
  COMMENT "Compiling the phone test's Java activity"
  VERBATIM)
add_custom_target(phone_java_classes ALL DEPENDS ${phone_classes}/compiled.stamp)
add_test(NAME phone.LibraryInAJavaMachine
  COMMAND ${phone_java_bin}/java -cp ${phone_classes} org.tavo2.app.LibraryRun
    $<TARGET_FILE:tavo2_phone> ${CMAKE_BINARY_DIR}/assets)
set_tests_properties(phone.LibraryInAJavaMachine PROPERTIES TIMEOUT 180)
