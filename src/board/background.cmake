target_sources(sn_board PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CMapElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGridElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTransferGate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPathCulElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFubenElement.cpp
)
