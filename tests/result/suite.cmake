# The result panel runs on the generated asset tree, with the shell suite's fixture.
add_dependencies(${suite}_tests assets)
target_sources(${suite}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell/MenuFixture.cpp)
