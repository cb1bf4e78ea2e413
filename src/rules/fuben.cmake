target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CEliminatePlugin_Piece.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CInputPlugin_Click.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COperation_GameClick.cpp
)
