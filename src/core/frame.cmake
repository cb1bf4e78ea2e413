target_sources(sn_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CAsynManage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFrameListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTrusteeshipEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClientGlobalAccess.cpp
)
