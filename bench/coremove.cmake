# The rules core alone: a resolved move on the board state, and a bot's candidate.
add_executable(bench_coremove ${CMAKE_CURRENT_LIST_DIR}/CoreMoveBench.cpp)
target_link_libraries(bench_coremove PRIVATE sn_benchrig sn_warnings benchmark::benchmark_main)
