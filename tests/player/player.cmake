target_sources(player_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommonPartTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntitySystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackPartTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPropsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerRecordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSaveTest.cpp
)
