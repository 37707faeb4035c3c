# The suite records games through the autoplayer's headless game and plays them back with the
# game's own program, on the generated asset tree.
add_dependencies(${suite}_tests tavo2 assets autoplay)
target_link_libraries(${suite}_tests PRIVATE tavo_autoplay)
target_sources(${suite}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/desktop/ProgramRun.cpp)
target_include_directories(${suite}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
target_compile_definitions(${suite}_tests PRIVATE TAVO_GAME="$<TARGET_FILE:tavo2>"
  TAVO_AUTOPLAY="$<TARGET_FILE:autoplay>")
# Watching a replay in a real X window of a virtual display of the test's own.
target_sources(${suite}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/desktop/XvfbDisplay.cpp)
