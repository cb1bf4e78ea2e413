target_sources(sn_player PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CAchievePart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CActivityPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCommonPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMapPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CNewGuidPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPkPart.cpp
)
