target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CFallCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFillPlugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFillPluginDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFillPluginLocal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FillHost.cpp
)
