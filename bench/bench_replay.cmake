korvalen_bench(NAME bench_replay SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_replay.cpp DEPS korvalen_replay)
