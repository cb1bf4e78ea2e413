# One frame of the fight screen while pieces fall.
add_executable(bench_frame ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp)
target_link_libraries(bench_frame PRIVATE sn_benchrig sn_warnings benchmark::benchmark_main)
