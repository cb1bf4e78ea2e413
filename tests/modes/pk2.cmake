# PK battles played in the whole game over the shipped content, and the opponent's turn.
target_sources(modes_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PkUnitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkOpponentTurnTest.cpp
)
target_link_libraries(modes_tests PRIVATE sn_levelrun)
