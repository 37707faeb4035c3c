# The temporary asset folder of the widget tests and the chain tests' sound log serve here too.
target_sources(shooter_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets/AssetFolder.cpp)
