sn_fuzz_target(armature 478 ${CMAKE_CURRENT_LIST_DIR}/armature.cpp)
