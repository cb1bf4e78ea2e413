# The reward pop-up, the shop centre with its pages, the quick diamond purchase and the
# new-player package.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_CommonRewardTips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Common_BuyDimond.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Common_NewPackage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Common_ShopCenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopKit.cpp
)
