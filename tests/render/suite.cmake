# The play-scene draw-call test plays its own heavy level (tests/fixtures/heavy) over the
# generated assets through the benchmarks' scripted player.
add_dependencies(${suite}_tests assets)
target_link_libraries(${suite}_tests PRIVATE tavo_heavy_play)
# Mesa keeps memory it never frees: take the shared Mesa leak suppressions into this program
# (they sit in the support library, which only hands out what is asked for).
target_link_options(${suite}_tests PRIVATE -Wl,--undefined=__lsan_default_suppressions)
