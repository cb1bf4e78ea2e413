# One resolved move of a level fight, the plugins driven headless.
add_executable(bench_move ${CMAKE_CURRENT_LIST_DIR}/MoveBench.cpp)
target_link_libraries(bench_move PRIVATE sn_benchrig sn_warnings benchmark::benchmark_main)
