/*
 * Connects the game to the host's ads, analytics and shop prices. Outgoing calls go straight to
 * the helper functions, while the host's answers arrive as custom events that Create subscribes to
 * and Close drops. A price event refills the table read by GetGoodPrise, and a reward-ad event
 * grants diamonds to the main player.
 */
#include "platform/COssEngine.h"

#include "config/CCommonRewardConfig.h"
#include "config/CStringUtil.h"
#include "engine/input/EventDispatcher.h"
#include "platform/HostCalls.h"

#include <vector>

namespace
{
constexpr int kGoodsDiamond = 1001;
// Used for both the grant and the tip, so the amount shown matches the amount given.
constexpr int kAdDiamonds = 20;

// The first entry of an int -> int event map; false for an event without data.
bool FirstPair(void* userData, int& key, int& value)
{
    // The cast is unchecked: the sender must pass exactly this map type. Only the first pair is
    // read, which is the one with the smallest key.
    auto* data = static_cast<std::map<int, int>*>(userData);
    if (!data || data->empty())
        return false;
    key = data->begin()->first;
    value = data->begin()->second;
    return true;
}
} // namespace

bool COssEngine::Create()
{
    // Dropping old listeners first lets Create be called again without handling each event twice.
    Close();
    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    // The listeners capture this object, so Close has to run before it is destroyed.
    m_nShopPrice =
        events.AddCustomListener(kShopPriceEvent, 1,
                                 [this](void* userData)
                                 {
                                     // This event carries a text map, unlike the two integer
                                     // events below: the key holds the product codes and the value
                                     // holds the prices.
                                     auto* data = static_cast<std::map<std::string, std::string>*>(userData);
                                     if (data && !data->empty())
                                         updatePrice(data->begin()->first, data->begin()->second);
                                 });
    m_nAdCallback = events.AddCustomListener(kAdCallbackEvent, 1,
                                             [this](void* userData)
                                             {
                                                 int value = 0;
                                                 int type = 0;
                                                 // The pair's key is the ad value and its mapped
                                                 // number is the ad type; swapping them would break
                                                 // the reward test in AdCallBack.
                                                 if (FirstPair(userData, value, type))
                                                     AdCallBack(value, static_cast<eADType>(type));
                                             });
    m_nRewardCallback = events.AddCustomListener(kRewardCallbackEvent, 1,
                                                 [this](void* userData)
                                                 {
                                                     int a = 0;
                                                     int b = 0;
                                                     if (FirstPair(userData, a, b))
                                                         RewardCall(a, b);
                                                 });
    return true;
}

void COssEngine::Close()
{
    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    // Goes through the addresses of the ids so that each can be reset. Zero means not registered,
    // which makes a second Close harmless.
    for (eng::ListenerId* id : {&m_nShopPrice, &m_nAdCallback, &m_nRewardCallback})
    {
        if (*id)
            events.RemoveListener(*id);
        *id = 0;
    }
}

void COssEngine::OssEvent(std::string category, std::string action, std::string label)
{
    Helper_OssEvent(category, action, label);
}

void COssEngine::OssLevel(int level, int state)
{
    Helper_OssLevel(level, state);
}

void COssEngine::PlayAd(eADType type, int param)
{
    Helper_PlayAd(type, param);
}

void COssEngine::HideAd(eADType type, int param)
{
    Helper_HideAd(type, param);
}

void COssEngine::Notify(std::string a, std::string b)
{
    Helper_Notify(a, b);
}

// An unknown product and a product listed without a price both give an empty text, so callers
// cannot tell them apart.
std::string COssEngine::GetGoodPrise(std::string productCode)
{
    auto it = m_prices.find(productCode);
    return it == m_prices.end() ? std::string() : it->second;
}

void COssEngine::rateUs()
{
    OssEvent("Function", "Rate Us", "Begin");
    Helper_Discoud();
}

void COssEngine::AdCallBack(int /*value*/, eADType type)
{
    // Other ad types grant nothing.
    if (type == eADType_Reward)
        CoinCall();
}

void COssEngine::CoinCall()
{
    // The tip follows only a successful grant, so the player is never told of diamonds that were
    // not added. Without a tip handler the grant still stands.
    if (!GrantGoodsToMainPlayer(kGoodsDiamond, kAdDiamonds))
        return;
    if (m_rewardTips)
        m_rewardTips({{kGoodsDiamond, kAdDiamonds}});
}

// Pairs the two "+"-separated lists by position. Codes "a+b+c" with prices "1+2" give a = 1, b = 2
// and an empty price for c; surplus prices are ignored, and a repeated code keeps its last price.
void COssEngine::updatePrice(std::string productCodes, std::string prices)
{
    std::vector<std::string> codes;
    std::vector<std::string> texts;
    CStringUtil::ToStrKenize(productCodes.c_str(), "+", codes);
    CStringUtil::ToStrKenize(prices.c_str(), "+", texts);
    // Each update replaces the whole table, so a product left out of the new list loses its
    // earlier price.
    m_prices.clear();
    for (size_t i = 0; i < codes.size(); ++i)
        m_prices[codes[i]] = i < texts.size() ? texts[i] : std::string();
}
