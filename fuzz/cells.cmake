sn_fuzz_target(cells 576 ${CMAKE_CURRENT_LIST_DIR}/cells.cpp)
target_link_libraries(fuzz_cells PRIVATE sn_client)
