korvalen_bench(NAME bench_stadium SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_stadium.cpp DEPS korvalen_platform korvalen_menus korvalen_match)
