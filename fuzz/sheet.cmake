sn_fuzz_target(sheet 413 ${CMAKE_CURRENT_LIST_DIR}/sheet.cpp)
