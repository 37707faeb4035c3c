# The replay runs the fuzz targets' own feeds, in the ordinary builds (no clang needed).
target_sources(fuzzreplay_tests PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/feeds/FuzzWorkspace.cpp
  ${PROJECT_SOURCE_DIR}/fuzz/feeds/ReaderFeeds.cpp)
target_include_directories(fuzzreplay_tests PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
add_dependencies(fuzzreplay_tests assets)
