target_sources(sn_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CArmatureAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLotteryAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMoveToAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CSimpleActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmallBlocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTyAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTyDalayTime.cpp
)
