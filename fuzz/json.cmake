sn_fuzz_target(json 236 ${CMAKE_CURRENT_LIST_DIR}/json.cpp)
