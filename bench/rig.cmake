# What the benchmarks share: the fixed boards and the headless fight rig (headers), and the
# whole game headless.
add_library(sn_benchboards INTERFACE)
target_include_directories(sn_benchboards INTERFACE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/tests
  ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(sn_benchboards INTERFACE benchmark::benchmark)

add_library(sn_benchrig STATIC ${CMAKE_CURRENT_LIST_DIR}/rig/GameRig.cpp)
target_link_libraries(sn_benchrig PUBLIC sn_benchboards sn_levelrun PRIVATE sn_warnings)
target_compile_definitions(sn_benchrig PRIVATE SN_BENCH_CONTENT_DIR="${SN_CONTENT_DIR}")
