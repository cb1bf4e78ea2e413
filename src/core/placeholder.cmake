# Keeps sn_core buildable before its first sources land; delete once another list adds sources.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sn_core_empty.cpp "")
target_sources(sn_core PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/sn_core_empty.cpp)
