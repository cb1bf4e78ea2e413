sn_fuzz_target(fnt ${CMAKE_CURRENT_LIST_DIR}/fnt.cpp)
