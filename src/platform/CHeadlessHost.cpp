/*
 * Keeps host calls as text in one list, in the order they arrive, and passes answers the other way
 * into the native callbacks. Nothing is answered by itself: a purchase stays open until AnswerPay
 * is called.
 */
#include "platform/CHeadlessHost.h"

#include "platform/HostCalls.h"

void CHeadlessHost::Record(std::string method, std::vector<std::string> args)
{
    m_calls.push_back({std::move(method), std::move(args)});
}

void CHeadlessHost::Pay(int serial, int payId, const std::string& productCode, const std::string& price)
{
    // Kept apart from the list, so it survives ClearCalls and can be handed to AnswerPay.
    m_nLastPaySerial = serial;
    Record("pay", {std::to_string(serial), std::to_string(payId), productCode, price});
}

void CHeadlessHost::OssEvent(const std::string& category, const std::string& action, const std::string& label)
{
    Record("ossEvent", {category, action, label});
}

void CHeadlessHost::OssLevel(int level, int state)
{
    Record("ossLevel", {std::to_string(level), std::to_string(state)});
}

void CHeadlessHost::PlayAd(int type, int param)
{
    // Numbers are stored as decimal text, so PlayAd(2, 1) is recorded as "playAd" with "2" and
    // "1".
    Record("playAd", {std::to_string(type), std::to_string(param)});
}

void CHeadlessHost::HideAd(int type, int param)
{
    Record("hideAd", {std::to_string(type), std::to_string(param)});
}

void CHeadlessHost::NotifyBack(const std::string& a, const std::string& b)
{
    Record("notifyBack", {a, b});
}

void CHeadlessHost::MoreGame()
{
    Record("moreGame", {});
}

void CHeadlessHost::ExitGame()
{
    Record("exitGame", {});
}

void CHeadlessHost::GoDdiscuss()
{
    Record("goDdiscuss", {});
}

// Returns copies, which stay valid after ClearCalls. The name must match the recorded text
// exactly, and an unknown name gives an empty list.
std::vector<CHeadlessHost::sCall> CHeadlessHost::GetCalls(const std::string& method) const
{
    std::vector<sCall> calls;
    for (const sCall& call : m_calls)
        if (call.method == method)
            calls.push_back(call);
    return calls;
}

// The serial is not compared with the recorded calls, so a test can also answer a purchase that
// was never requested.
void CHeadlessHost::AnswerPay(int serial, int result)
{
    NativePayCallback(serial, result);
}

void CHeadlessHost::AnswerAd(int value, int type)
{
    NativeAdCallback(value, type);
}

void CHeadlessHost::AnswerReward(int a, int b)
{
    NativeRewardCallback(a, b);
}

void CHeadlessHost::SendShopPrices(const std::string& productCodes, const std::string& prices)
{
    NativeShopPriceCallback(productCodes, prices);
}

void CHeadlessHost::SendLogin()
{
    NativeLoginCallback();
}
