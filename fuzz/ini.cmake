sn_fuzz_target(ini 247 ${CMAKE_CURRENT_LIST_DIR}/ini.cpp)
target_link_libraries(fuzz_ini PRIVATE sn_config)
