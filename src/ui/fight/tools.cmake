# The tools bar of a fight, its purchase window, the shield of tool mode and the tools host.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CToolsHostAdapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_BuySkills.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_Daojv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_ElementZhedang.cpp
)
