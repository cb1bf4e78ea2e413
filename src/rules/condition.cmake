target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CConditionKinds.cpp
)
