korvalen_bench(NAME bench_match_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_match_frame.cpp DEPS korvalen_platform korvalen_sim)
