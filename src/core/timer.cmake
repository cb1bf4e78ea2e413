target_sources(sn_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CTimerUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerAxis.cpp
)
