# Test pictures go through the widget tests' temporary asset folder.
target_sources(shading_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets/AssetFolder.cpp)
