# The tool operations of the tools bar and the host they reach the pack and windows through.
target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/COperation_Tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolsHost.cpp
)
