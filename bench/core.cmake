add_executable(bench_core ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp)
target_link_libraries(bench_core PRIVATE sn_core benchmark::benchmark benchmark::benchmark_main)
