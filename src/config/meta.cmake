target_sources(sn_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CAchieveLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFubenBaoLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFubenGiftLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLivenessLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLoadingTipsLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMapGiftLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CNewGuidLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPkConfigLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CRegisterConfigLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CStarGiftLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWayMapLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWayPointLoader.cpp
)
