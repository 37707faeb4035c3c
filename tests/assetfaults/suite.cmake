# The games run on copies of the generated asset tree.
add_dependencies(${suite}_tests assets)
# Oversized pictures are deflated by the test itself.
find_package(ZLIB REQUIRED)
target_link_libraries(${suite}_tests PRIVATE ZLIB::ZLIB)
