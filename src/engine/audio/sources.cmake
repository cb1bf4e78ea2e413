target_sources(sn_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioPlayer.cpp
)
