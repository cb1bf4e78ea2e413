# The guide steps drive the fight's input and read the board, so the windows need the rules.
target_link_libraries(sn_ui PUBLIC sn_rules)
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CGedangLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_NewGuid_Base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_NewGuid_Click.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_NewGuid_Swap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_NewGuid_Tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_NewGuid_UseDaojv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGuidWindows.cpp
)
