target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CGameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLayoutBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLayoutMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLoginScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CNoticeBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CRunWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUIBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUIMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutLoader.cpp
)
