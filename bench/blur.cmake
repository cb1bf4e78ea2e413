add_executable(bench_blur ${CMAKE_CURRENT_LIST_DIR}/BlurBench.cpp)
target_link_libraries(bench_blur PRIVATE sn_ui benchmark::benchmark benchmark::benchmark_main)
