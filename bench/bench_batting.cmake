korvalen_bench(NAME bench_batting SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_batting.cpp DEPS korvalen_batting korvalen_scoring)
