sn_fuzz_target(layout ${CMAKE_CURRENT_LIST_DIR}/layout.cpp)
