sn_fuzz_target(fnt 372 ${CMAKE_CURRENT_LIST_DIR}/fnt.cpp)
