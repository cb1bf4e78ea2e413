# The bag, the star gifts, the settings and the about window of the main layout.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Setting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Guanyu.cpp
)
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Stars.cpp
)
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Pack.cpp
)
