sn_fuzz_target(armature ${CMAKE_CURRENT_LIST_DIR}/armature.cpp)
