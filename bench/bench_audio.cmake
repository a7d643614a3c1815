korvalen_bench(NAME bench_audio SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_audio.cpp DEPS korvalen_audio)
