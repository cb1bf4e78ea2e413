target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DesktopHostTest.cpp
)
target_link_libraries(platform_tests PRIVATE nlohmann_json::nlohmann_json)
