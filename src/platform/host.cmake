target_sources(sn_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CDesktopHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CHeadlessHost.cpp
)
target_link_libraries(sn_platform PRIVATE nlohmann_json::nlohmann_json)
