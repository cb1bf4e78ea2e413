sn_fuzz_target(record 738 ${CMAKE_CURRENT_LIST_DIR}/record.cpp)
target_link_libraries(fuzz_record PRIVATE sn_player)
