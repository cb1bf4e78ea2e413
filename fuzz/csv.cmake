sn_fuzz_target(csv 402 ${CMAKE_CURRENT_LIST_DIR}/csv.cpp)
target_link_libraries(fuzz_csv PRIVATE sn_config)
