# The PK battle's windows: the HUD, the opening, the pause, win and loss screens.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_PkHead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_PkWindows.cpp
)
