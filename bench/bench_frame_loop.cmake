korvalen_bench(NAME bench_frame_loop SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_frame_loop.cpp DEPS korvalen_core)
