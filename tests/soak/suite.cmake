# The soak plays the whole game on the generated assets, with the end-to-end suite's fixture
# (and the shell suite's under it) and the autoplayer.
add_dependencies(${suite}_tests assets)
target_sources(${suite}_tests PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/MenuFixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/endtoend/EndToEndFixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/endtoend/SavedFiles.cpp)
target_link_libraries(${suite}_tests PRIVATE tavo_autoplay)
