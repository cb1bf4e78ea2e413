target_sources(board_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CoordTransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PieceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundTest.cpp
)
target_sources(board_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LevelLoadTest.cpp
)
