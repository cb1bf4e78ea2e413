target_sources(sn_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Driver.cpp
)
