# The play scene runs on the generated pictures and sounds.
add_dependencies(${suite}_tests assets)
