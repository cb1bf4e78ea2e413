/*
 * Pairs each purchase with its answer through a serial number. SendPay stores the request under a
 * new serial, then either hands it to the host or answers it at once. A host answer arrives as a
 * custom event, whose listener passes it to OnReceivePayResult, and that takes the request out of
 * the pending map and calls the seller's handler. Handlers are held as plain pointers, so a seller
 * must call CancelPay before it is destroyed.
 */
#include "platform/CPayEngine.h"

#include "config/CGameDataCenter.h"
#include "config/CIniReader.h"
#include "config/IShopConfigLoader.h"
#include "core/IClientGlobal.h"
#include "engine/input/EventDispatcher.h"
#include "platform/HostCalls.h"

#include <map>
#include <string>

namespace
{

// The shop row the pointer refers to, only when it is one of the loaded table's rows: the
// pointer comes untyped from the seller.
const sShopData* AsShopRow(const void* data)
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* center = client ? client->GetGameDataCenter() : nullptr;
    IShopConfigLoader* shop = center ? center->GetShopConfigLoader() : nullptr;
    return shop ? shop->FindShopRow(data) : nullptr;
}

bool HostPaysItself()
{
    IClientGlobal* client = GetClientGlobal();
    CIniReader* ini = client ? client->GetIniConfig("config.ini") : nullptr;
    return ini && ini->getInt("SYSTEM", "SYSTEM_SDK_HAVE", 0) != 0;
}

} // namespace

bool CPayEngine::Create()
{
    // A repeated Create() first drops the old listener, so one answer is not handled twice; it
    // also discards the requests still pending.
    Close();
    m_nListener = eng::EventDispatcher::Get().AddCustomListener(
        kPayCallbackEvent, 1,
        [this](void* userData)
        {
            auto* answer = static_cast<std::map<int, int>*>(userData);
            if (!answer || answer->empty())
                return;
            // The event map holds one entry, serial to result: {7 -> 1} means request 7 succeeded.
            OnReceivePayResult(answer->begin()->first, static_cast<ePayResult>(answer->begin()->second));
        });
    return true;
}

void CPayEngine::Close()
{
    if (m_nListener)
    {
        eng::EventDispatcher::Get().RemoveListener(m_nListener);
        m_nListener = 0;
    }
    m_pending.clear();
}

void CPayEngine::SendPay(IPayEngineHandler* handler, int payId, int param, void* data,
                         std::string description)
{
    if (!handler || payId == 0)
        return;
    sPendingPay pay;
    pay.serial = GenerateSerialNum();
    pay.handler = handler;
    pay.payId = payId;
    pay.param = param;
    pay.data = data;
    pay.description = std::move(description);
    std::string price;
    if (const sShopData* row = AsShopRow(data))
    {
        pay.productCode = row->googleCode;
        price = std::to_string(row->rmbPrice.GetNum());
    }
    // Both values are copied before pay is moved into the map. The request must be in the map
    // before the calls below, because the answer may come back before they return.
    const int serial = pay.serial;
    const std::string productCode = pay.productCode;
    m_pending[serial] = std::move(pay);

    if (HostPaysItself())
        Helper_Pay(serial, payId, productCode, price);
    else
        OnReceivePayResult(serial, ePayResult_Success);
}

void CPayEngine::OnReceivePayResult(int serial, ePayResult result)
{
    auto it = m_pending.find(serial);
    if (it == m_pending.end())
        return;
    // Removed before the handler runs, so an answer repeated from inside it is dropped too.
    sPendingPay pay = std::move(it->second);
    m_pending.erase(it);
    pay.handler->OnReceiveResult(pay.payId, result, pay.param, pay.data);
}

void CPayEngine::CancelPay(IPayEngineHandler* handler)
{
    // erase() returns the next iterator, so the loop goes on correctly after a removal.
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = it->second.handler == handler ? m_pending.erase(it) : std::next(it);
}
