target_sources(player_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NewGuidPartTest.cpp
)
