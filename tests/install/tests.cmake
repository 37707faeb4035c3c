# cmake --install of this build tree into a temporary folder, checked file by file and by
# running the installed program. The sanitizer build installs the same files, so it leaves
# this to the others.
if(TAVO_SANITIZE)
  return()
endif()
add_test(NAME install.IntoATemporaryPrefix
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPROGRAM=$<TARGET_FILE:tavo2>
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/expected-files.txt -DSOURCE=${PROJECT_SOURCE_DIR}
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/InstallTest.cmake)
set_tests_properties(install.IntoATemporaryPrefix PROPERTIES TIMEOUT 120)
