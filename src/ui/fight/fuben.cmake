# The windows of a Fuben stage: the HUD, pause, last hit, result and fail screens.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_FubenEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_FubenHead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_FubenLast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_FubenTimeOut.cpp
)
