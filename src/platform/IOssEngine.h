#pragma once

#include <functional>
#include <map>
#include <string>

// The kind of an advertisement, passed to the host unchanged.
enum eADType : int
{
    eADType_Banner = 1,       // shown while a level is played
    eADType_Reward = 3,       // its callback pays 20 diamonds
    eADType_Interstitial = 5, // between screens
    eADType_PassLevel = 6,    // with the level-passed window
};

// Analytics, advertisements and the store's price texts, through the host. Main thread only.
class IOssEngine
{
public:
    // Shows goods a player was just given (goods id -> amount) in the reward pop-up.
    using RewardTipsHook = std::function<void(const std::map<int, int>& goods)>;

    virtual void OssEvent(std::string category, std::string action, std::string label) = 0;
    virtual void OssLevel(int level, int state) = 0; // state 1 started, 2 failed, 3 passed
    virtual void PlayAd(eADType type, int param) = 0;
    virtual void HideAd(eADType type, int param) = 0;
    virtual void Notify(std::string a, std::string b) = 0;
    virtual IOssEngine* GetShopInfo() = 0; // the holder of the store prices: itself
    // The price text the host reported for the product code; empty when none.
    virtual std::string GetGoodPrise(std::string productCode) = 0;
    // The analytics event ("Function", "Rate Us", "Begin"), then the store's rating page.
    virtual void rateUs() = 0;
    // The windows install the pop-up; without it a paid advertisement reward shows nothing.
    virtual void SetRewardTipsHook(RewardTipsHook hook) = 0;

protected:
    virtual ~IOssEngine() = default;
};
