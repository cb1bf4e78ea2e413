# The PK battle and its computer opponent.
target_sources(sn_modes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CAiPlugin_Pk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFightUnit_Pk.cpp
)
