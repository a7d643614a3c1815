korvalen_bench(NAME bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_physics.cpp DEPS korvalen_physics)
