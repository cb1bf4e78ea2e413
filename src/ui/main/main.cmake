# The main screen with its world map, and the title bar.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Tital.cpp
)
