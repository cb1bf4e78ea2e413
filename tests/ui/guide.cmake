# The guide runs over a real level, so its tests build the level mode's fight units.
target_link_libraries(ui_tests PRIVATE sn_modes)
target_sources(ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/guide/NewGuidStepsTest.cpp
)
