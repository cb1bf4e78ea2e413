# The other modes' decisions on the rules core: the PK opponent's choice, a Fuben tap.
add_executable(bench_modes ${CMAKE_CURRENT_LIST_DIR}/ModesBench.cpp)
target_link_libraries(bench_modes PRIVATE sn_benchboards sn_modes sn_warnings benchmark::benchmark_main)
