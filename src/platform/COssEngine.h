#pragma once

#include "engine/input/InputTypes.h"
#include "platform/IOssEngine.h"

#include <map>
#include <string>

class COssEngine : public IOssEngine
{
public:
    COssEngine() = default;
    ~COssEngine() { Close(); }
    COssEngine(const COssEngine&) = delete;
    COssEngine& operator=(const COssEngine&) = delete;

    // Listens to "shopPrice", "adCallback" and "rewardCallback" (priority 1, in that order).
    bool Create();
    void Close(); // stops listening

    void OssEvent(std::string category, std::string action, std::string label) override;
    void OssLevel(int level, int state) override;
    void PlayAd(eADType type, int param) override;
    void HideAd(eADType type, int param) override;
    void Notify(std::string a, std::string b) override;
    IOssEngine* GetShopInfo() override { return this; }
    std::string GetGoodPrise(std::string productCode) override;
    void rateUs() override;
    void SetRewardTipsHook(RewardTipsHook hook) override { m_rewardTips = std::move(hook); }

    // The host's advertisement answer: a type-3 advertisement pays CoinCall(); others nothing.
    void AdCallBack(int value, eADType type);
    void RewardCall(int, int) {}
    // 20 diamonds into the main player's bag, then the reward pop-up; nothing without a player.
    void CoinCall();
    // Both texts split at "+": product code i gets price text i (empty when prices run out).
    void updatePrice(std::string productCodes, std::string prices);

private:
    eng::ListenerId m_nShopPrice = 0;
    eng::ListenerId m_nAdCallback = 0;
    eng::ListenerId m_nRewardCallback = 0;
    std::map<std::string, std::string> m_prices; // product code -> price text
    RewardTipsHook m_rewardTips;
};
