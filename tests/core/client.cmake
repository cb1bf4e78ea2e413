# The client global object sits on top of every subsystem: its tests get their own executable.
add_executable(client_tests ${CMAKE_CURRENT_LIST_DIR}/ClientGlobalTest.cpp)
target_link_libraries(client_tests PRIVATE sn_client sn_testcommon sn_warnings GTest::gtest GTest::gtest_main)
gtest_discover_tests(client_tests DISCOVERY_TIMEOUT 60)
