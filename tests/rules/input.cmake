target_sources(rules_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SwapInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputHintTest.cpp
)
