target_sources(config_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommonRewardConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoodDataLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedTablesTest.cpp
)
# Rewards are granted into the player's bag, so their tests need a real player.
target_link_libraries(config_tests PRIVATE sn_player)
