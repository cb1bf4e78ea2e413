# Save and load of the main player.
add_executable(bench_player ${CMAKE_CURRENT_LIST_DIR}/PlayerBench.cpp)
target_link_libraries(bench_player PRIVATE sn_benchrig sn_warnings benchmark::benchmark_main)
