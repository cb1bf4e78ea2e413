sn_fuzz_target(tmx ${CMAKE_CURRENT_LIST_DIR}/tmx.cpp)
