target_sources(sn_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/COssEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPayEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPlatformSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostCalls.cpp
)
