target_sources(sn_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventDispatcher.cpp
)
