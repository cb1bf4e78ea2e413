target_sources(sn_board PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoardServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CElementMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CRecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CEliminateElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBalloonElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWoodenBoxElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGiftElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFubenZhadanElement.cpp
)
target_sources(sn_board PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CBoardLoader.cpp
)
