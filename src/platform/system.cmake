target_sources(sn_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CPlatformSystem.cpp
)
