# The PK entry of the main screen: the stakes, the challenge, the war score and the lock.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_PK_Entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PkStakes.cpp
)
