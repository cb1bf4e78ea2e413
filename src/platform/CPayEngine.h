#pragma once

#include "engine/input/InputTypes.h"
#include "platform/IPayEngine.h"

#include <map>
#include <string>

class CPayEngine : public IPayEngine
{
public:
    CPayEngine() = default;
    ~CPayEngine() { Close(); }
    CPayEngine(const CPayEngine&) = delete;
    CPayEngine& operator=(const CPayEngine&) = delete;

    // Listens to the host's "payCallback" (priority 1); true.
    bool Create();
    // Stops listening and drops every pending request unanswered.
    void Close();
    // The next serial: 1 for the first request of a run, then 2, ...
    int GenerateSerialNum() { return ++m_nSerial; }

    void SendPay(IPayEngineHandler* handler, int payId, int param, void* data,
                 std::string description) override;
    void OnReceivePayResult(int serial, ePayResult result) override;
    void CancelPay(IPayEngineHandler* handler) override;

    int GetPendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    struct sPendingPay
    {
        int serial = 0;
        IPayEngineHandler* handler = nullptr; // not owned
        int payId = 0;
        int param = 0;
        void* data = nullptr; // not owned
        std::string description;
        std::string productCode; // the shop row's "googleCode"
    };

    eng::ListenerId m_nListener = 0;
    int m_nSerial = 0;
    std::map<int, sPendingPay> m_pending; // by serial
};
