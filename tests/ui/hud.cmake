# The PK HUD's mascots and the Fuben HUD's gift buttons, in the whole game.
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fight/HudMascotsAndGiftsTest.cpp
)
