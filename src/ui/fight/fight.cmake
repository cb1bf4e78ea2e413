# The level's windows: the HUD, the start-target, pause, revive, pass-level and fail screens.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_Fail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_Head.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_PassLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_Revive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_StartTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_TimeOut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenKit.cpp
)
