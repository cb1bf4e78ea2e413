target_sources(core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FrameListenerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AsynManageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrusteeshipEngineTest.cpp
)
