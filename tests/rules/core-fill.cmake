target_sources(rules_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core/FillRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/FillDifferentialTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ReshuffleRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/LocalFillRulesTest.cpp
)
