target_sources(sn_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AsyncQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rand48.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settle.cpp
)
