target_sources(sn_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Armature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureRegistry.cpp
)
