# The stamina shop.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_PowerShop.cpp
)
