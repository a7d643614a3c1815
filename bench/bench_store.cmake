korvalen_bench(NAME bench_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_store.cpp DEPS korvalen_store)
