# The fight's touch shield above the HUD.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Fight_UIZhedang.cpp
)
