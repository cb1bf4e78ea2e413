target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CInputLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CInputPlugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CInputPlugin_Swap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COperationBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COperation_GameSwap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputHelpers.cpp
)
