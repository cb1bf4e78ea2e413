sn_fuzz_target(sheet ${CMAKE_CURRENT_LIST_DIR}/sheet.cpp)
