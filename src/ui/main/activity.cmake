# The activity centre with its pages (recharge gifts, sign-in, liveness, first purchase) and the
# liveness gift pick.
target_sources(sn_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_ActivityBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Activity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_ActivityGift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_ActivityFirstGift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Register.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_Liveness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CUI_Main_HuoYueReward.cpp
)
