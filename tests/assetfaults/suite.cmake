# The games run on copies of the generated asset tree.
add_dependencies(${suite}_tests assets)
