korvalen_bench(NAME bench_fielding SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_fielding.cpp DEPS korvalen_fielding)
