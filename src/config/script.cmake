target_sources(sn_config PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CVariant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CStringUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CScriptAdapterCSV.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CScriptLoader.cpp
)
