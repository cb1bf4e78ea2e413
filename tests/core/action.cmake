target_sources(core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TyActionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConcreteActionsTest.cpp
)
