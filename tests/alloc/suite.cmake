# Plays the heaviest generated level through the benchmarks' scripted player.
add_dependencies(${suite}_tests assets)
target_link_libraries(${suite}_tests PRIVATE tavo_heavy_play)
