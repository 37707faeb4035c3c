# The suite reads the tree the build generates, and runs the generator itself to check
# that it is deterministic.
add_dependencies(${suite}_tests assets assetgen)
target_link_libraries(${suite}_tests PRIVATE PkgConfig::STB PkgConfig::LAME pugixml::pugixml
  SDL2_mixer::SDL2_mixer SDL2::SDL2)
target_compile_definitions(${suite}_tests PRIVATE TAVO_ASSETGEN="$<TARGET_FILE:assetgen>")
