target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/common/CSpriteBlurTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/CSpriteGravityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/StackBlurTest.cpp
)
