korvalen_bench(NAME bench_match SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_match.cpp DEPS korvalen_sim)
