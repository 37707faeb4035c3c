# The screens run on the generated asset tree.
add_dependencies(${suite}_tests assets)
