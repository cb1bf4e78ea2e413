# The game scene's layouts, their window tables and the loading window.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CCommonLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFightLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFirstLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLayoutWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMainLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Loading.cpp
)
# The fight layout builds and drives the rules' fight unit.
target_link_libraries(sn_ui PUBLIC sn_rules)
