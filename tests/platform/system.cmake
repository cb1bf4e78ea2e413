target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OssEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PayEngineTest.cpp
)
# The advertisement reward is paid into a real player's bag.
target_link_libraries(platform_tests PRIVATE sn_player)
