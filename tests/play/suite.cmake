# The play scene runs on the generated pictures and sounds; its picture test keeps Mesa's
# libraries loaded to the end, as the widget tests do.
add_dependencies(${suite}_tests assets)
target_sources(${suite}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets/MesaLeaks.cpp)
