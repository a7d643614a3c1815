korvalen_bench(NAME bench_menu SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_menu.cpp DEPS korvalen_platform korvalen_menus korvalen_match korvalen_store)
