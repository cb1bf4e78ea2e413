# Keeps config_tests buildable before its first tests land; delete once another list adds sources.
target_sources(config_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PlaceholderTest.cpp)
