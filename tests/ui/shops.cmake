target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/common/RewardTipsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/ShopsTest.cpp
)
