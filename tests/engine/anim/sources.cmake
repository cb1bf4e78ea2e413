set(SN_ANIM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureRegistryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArmatureTest.cpp
)
target_sources(engine_tests PRIVATE ${SN_ANIM_TESTS})
set_source_files_properties(${SN_ANIM_TESTS} PROPERTIES
  COMPILE_DEFINITIONS SN_ANIM_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
