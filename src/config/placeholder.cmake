# Keeps sn_config buildable before its first sources land; delete once another list adds sources.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sn_config_empty.cpp "")
target_sources(sn_config PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/sn_config_empty.cpp)
