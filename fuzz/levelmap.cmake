sn_fuzz_target(levelmap 425 ${CMAKE_CURRENT_LIST_DIR}/levelmap.cpp)
target_link_libraries(fuzz_levelmap PRIVATE sn_config)
