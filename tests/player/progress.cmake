target_sources(player_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AchievePartTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActivityPartTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapPartTest.cpp
)
