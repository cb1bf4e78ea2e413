target_sources(sn_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CCommonRewardConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGoodDataLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CShopConfigLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTableRecords.cpp
)
