#pragma once

#include "core/IEventEngine.h"
#include "ui/framework/CUIBase.h"

#include <memory>
#include <string>

class IAchievePart;
class IActivityPart;
class ICommonRewardConfig;
class ILivenessLoader;
class IRegisterConfigLoader;
class IShopConfigLoader;

// A page of the activity centre. The centre marks the page's tab while IsShowNew() is non-zero
// and the main screen's bubble shows the tip of the first such page.
class CUI_Main_ActivityBase : public CUIBase, public IEventExecuteSink
{
public:
    using CUIBase::CUIBase;

    virtual int IsShowNew() { return 0; }
    virtual std::string GetTips() { return m_tips; }

    // The tip of the pages that have something waiting.
    static constexpr const char* kRewardTips = "有奖励可以领取啦！";

    // Looked up again at each use; null when the player, the part or the table is missing.
    static IActivityPart* Activity();
    static IAchievePart* Achieve();
    static ICommonRewardConfig* RewardTable();
    static IRegisterConfigLoader* SignInTable();
    static ILivenessLoader* LivenessTable();
    static IShopConfigLoader* Shops();
    // EVENT_UI_ACTIVITY_CHANGED: the centre's marks and the main screen's bubble follow.
    static void FireChanged();
    // The pop-up over the items of a reward of the reward table, in the gift-box style.
    static void ShowRewardTips(int rewardId);
    static void SendOss(const std::string& action, const std::string& label);

protected:
    ~CUI_Main_ActivityBase() override;

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    // EVENT_UI_ACTIVITY_CHANGED while subscribed.
    virtual void OnActivityChanged() {}

    // Sets up or drops the subscription to EVENT_UI_ACTIVITY_CHANGED.
    void SubscribeChanged(bool on);

    std::string m_tips;
    // Callables handed to other windows hold it weakly, so they do nothing once the page is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

private:
    bool m_bSubscribed = false;
};
