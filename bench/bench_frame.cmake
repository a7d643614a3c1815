korvalen_bench(NAME bench_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_frame.cpp DEPS korvalen_platform korvalen_menus korvalen_match)
