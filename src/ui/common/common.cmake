# The common windows: the touch block, the exit confirmation and the developers' panel.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Com_Exit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Common_Block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_GM.cpp
)
# The developers' panel is left out of release builds.
target_compile_definitions(sn_ui PUBLIC $<$<NOT:$<CONFIG:Release>>:SN_DEVELOPER_PANEL=1>)
