# The greedy bot's choice of a move, and a whole level played by it.
add_executable(bench_bot ${CMAKE_CURRENT_LIST_DIR}/BotBench.cpp)
target_link_libraries(bench_bot PRIVATE sn_benchrig sn_warnings benchmark::benchmark_main)
target_compile_definitions(bench_bot PRIVATE SN_BENCH_CONTENT_DIR="${SN_CONTENT_DIR}")
