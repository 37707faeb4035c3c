# The pack tests build, check and play level packs with the real tools and the game.
add_dependencies(${suite}_tests assets levelgen levelcheck autoplay tavo2)
target_link_libraries(${suite}_tests PRIVATE tavo_levelcheck tavo_levelgen tavo_autoplay PkgConfig::STB)
target_compile_definitions(${suite}_tests PRIVATE
  TAVO_LEVELGEN="$<TARGET_FILE:levelgen>"
  TAVO_LEVELCHECK="$<TARGET_FILE:levelcheck>"
  TAVO_AUTOPLAY="$<TARGET_FILE:autoplay>"
  TAVO_GAME="$<TARGET_FILE:tavo2>")
