# Plays its own heavy level (tests/fixtures/heavy) over the generated assets through the
# benchmarks' scripted player.
add_dependencies(${suite}_tests assets)
target_link_libraries(${suite}_tests PRIVATE tavo_heavy_play)
