sn_fuzz_target(replayfile 855 ${CMAKE_CURRENT_LIST_DIR}/replayfile.cpp ${CMAKE_SOURCE_DIR}/src/app/Replay.cpp)
target_include_directories(fuzz_replayfile PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(fuzz_replayfile PRIVATE nlohmann_json::nlohmann_json)
