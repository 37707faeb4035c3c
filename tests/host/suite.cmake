# The Java side of the host tests: the fixture's activity classes, compiled at build time
# with the same JDK the game links against.
file(GLOB_RECURSE host_java_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/host/*.java)
set(host_classes ${CMAKE_CURRENT_BINARY_DIR}/host-classes)
add_custom_command(OUTPUT ${host_classes}/compiled.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${host_classes}
  COMMAND ${TAVO_JAVAC} -encoding UTF-8 -Xlint:all -Werror -d ${host_classes} ${host_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${host_classes}/compiled.stamp
  DEPENDS ${host_java_sources}
  COMMENT "Compiling the host tests' Java activity"
  VERBATIM)
add_custom_target(host_java_classes DEPENDS ${host_classes}/compiled.stamp)
add_dependencies(${suite}_tests host_java_classes)
target_compile_definitions(${suite}_tests PRIVATE TAVO_HOST_CLASSES="${host_classes}")
target_link_libraries(${suite}_tests PRIVATE tavo_jni)
