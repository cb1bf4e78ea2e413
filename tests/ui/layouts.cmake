target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/common/ComExitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/GMTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework/GameSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework/LayoutFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework/LoadingTest.cpp
)
