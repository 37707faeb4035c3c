# The soak plays the whole game on the generated assets with the autoplayer.
add_dependencies(${suite}_tests assets)
target_link_libraries(${suite}_tests PRIVATE tavo_autoplay)
