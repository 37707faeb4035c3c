# The function size and complexity check against a small tree of its own, compiled by clang-tidy.
find_program(TAVO_CLANG_TIDY NAMES clang-tidy clang-tidy-14)
if(NOT TAVO_CLANG_TIDY)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME complexity.CheckCatchesLongAndTangledFunctions
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/complexity_test.py
    ${PROJECT_SOURCE_DIR}/scripts/complexity)
set_tests_properties(complexity.CheckCatchesLongAndTangledFunctions PROPERTIES TIMEOUT 120)
