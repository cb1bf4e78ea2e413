#pragma once

#include "platform/IHostBridge.h"

#include <string>
#include <vector>

// A host without a phone: records every call and lets tests and tools answer as the host would.
class CHeadlessHost : public IHostBridge
{
public:
    // One host call: the host method's name and its arguments as texts (numbers in decimal).
    struct sCall
    {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const sCall& other) const { return method == other.method && args == other.args; }
    };

    void Pay(int serial, int payId, const std::string& productCode, const std::string& price) override;
    void OssEvent(const std::string& category, const std::string& action, const std::string& label) override;
    void OssLevel(int level, int state) override;
    void PlayAd(int type, int param) override;
    void HideAd(int type, int param) override;
    void NotifyBack(const std::string& a, const std::string& b) override;
    void MoreGame() override;
    void ExitGame() override;
    void GoDdiscuss() override;
    std::string GetPackageName() override { return m_packageName; }

    const std::vector<sCall>& GetCalls() const { return m_calls; }
    // The calls of one host method, in order.
    std::vector<sCall> GetCalls(const std::string& method) const;
    void ClearCalls() { m_calls.clear(); }
    // The serial of the last "pay" call; 0 when there was none.
    int GetLastPaySerial() const { return m_nLastPaySerial; }
    void SetPackageName(std::string name) { m_packageName = std::move(name); }

    // The host's answers, delivered at once through the native entry points.
    void AnswerPay(int serial, int result);
    void AnswerAd(int value, int type);
    void AnswerReward(int a, int b);
    void SendShopPrices(const std::string& productCodes, const std::string& prices);
    void SendLogin();

private:
    void Record(std::string method, std::vector<std::string> args);

    std::vector<sCall> m_calls;
    int m_nLastPaySerial = 0;
    std::string m_packageName = "com.sweetnine.headless";
};
