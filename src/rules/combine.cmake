target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CCombineEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COperation_GameSwapCrash.cpp
)
