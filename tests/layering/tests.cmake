# The layering script against small trees of its own: arrows it must catch and trees it passes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME layering.ScriptCatchesArrowsAgainstTheLayering
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/layering_test.py
    ${PROJECT_SOURCE_DIR}/scripts/layering)
set_tests_properties(layering.ScriptCatchesArrowsAgainstTheLayering PROPERTIES TIMEOUT 60)
