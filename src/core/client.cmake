# sn_client: the client global object and the service factory, on top of every subsystem
# they create (defined here because their code lives with the core runtime).
add_library(sn_client STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CAppLaunch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBaseCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CClientGlobal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFightHostAdapter.cpp
)
target_link_libraries(sn_client PUBLIC sn_modes sn_ui sn_rules sn_player sn_platform sn_config sn_core PRIVATE sn_warnings)
