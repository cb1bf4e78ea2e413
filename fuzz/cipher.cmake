sn_fuzz_target(cipher 63 ${CMAKE_CURRENT_LIST_DIR}/cipher.cpp)
target_link_libraries(fuzz_cipher PRIVATE sn_config)
