# Creation of the client with all its tables.
add_executable(bench_client ${CMAKE_CURRENT_LIST_DIR}/ClientBench.cpp)
target_link_libraries(bench_client PRIVATE sn_benchrig sn_warnings benchmark::benchmark_main)
