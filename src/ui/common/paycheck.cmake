# The desktop build's purchase confirmation.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Com_PayConfirm.cpp
)
