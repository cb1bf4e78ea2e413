target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/SettingsTest.cpp
)
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/StarGiftsTest.cpp
)
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/BagTest.cpp
)
