sn_fuzz_target(tmx 205 ${CMAKE_CURRENT_LIST_DIR}/tmx.cpp)
