sn_fuzz_target(layout 1572 ${CMAKE_CURRENT_LIST_DIR}/layout.cpp)
