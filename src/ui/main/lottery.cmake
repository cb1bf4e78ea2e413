# The lottery window with its own prize table.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Lottery.cpp
)
