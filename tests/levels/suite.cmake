# The suite drives the level generator and checker libraries on fixtures of its own.
target_link_libraries(${suite}_tests PRIVATE tavo_levelcheck tavo_levelgen PkgConfig::STB)
# And the checker itself passes every generated level (building it generates them).
add_test(NAME levels.levelcheck COMMAND levelcheck ${CMAKE_BINARY_DIR}/assets)
