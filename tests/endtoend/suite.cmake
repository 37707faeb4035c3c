# The end-to-end games run on the generated asset tree with the autoplayer.
add_dependencies(${suite}_tests assets autoplay)
target_link_libraries(${suite}_tests PRIVATE tavo_autoplay)

# The command itself: one level played and reported.
add_test(NAME ${suite}.AutoplayCommand.ReportsALevel
         COMMAND autoplay --assets ${PROJECT_BINARY_DIR}/assets --level 1 --seed 3 --skill strong)
set_tests_properties(${suite}.AutoplayCommand.ReportsALevel PROPERTIES
  PASS_REGULAR_EXPRESSION "level 1 strong seed 3: won, [1-3] stars, score [1-9][0-9]*, [1-9][0-9]* frames")
