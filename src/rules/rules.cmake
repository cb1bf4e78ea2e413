target_sources(sn_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CBuff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBuffArmatureActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBuffFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CEliminatePlugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFightCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFightUnit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMathEliminate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMathUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPluginBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FightHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesCommon.cpp
)
