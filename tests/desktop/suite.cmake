# The suite also starts the game's program itself, on the generated asset tree.
add_dependencies(${suite}_tests tavo2 assets)
target_compile_definitions(${suite}_tests PRIVATE TAVO_GAME="$<TARGET_FILE:tavo2>")
