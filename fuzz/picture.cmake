sn_fuzz_target(picture 20 ${CMAKE_CURRENT_LIST_DIR}/picture.cpp)
