# The result panel runs on the generated asset tree.
add_dependencies(${suite}_tests assets)
