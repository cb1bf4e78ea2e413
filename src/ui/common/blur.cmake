target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CSpriteBlur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CSpriteGravity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StackBlur.cpp
)
