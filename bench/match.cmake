# The match scans on fixed boards.
add_executable(bench_match ${CMAKE_CURRENT_LIST_DIR}/MatchBench.cpp)
target_link_libraries(bench_match PRIVATE sn_benchboards sn_rules sn_warnings benchmark::benchmark_main)
