#pragma once

#include <string>

// The host's answer to a purchase: 1 is success, every other value a failure.
enum ePayResult : int
{
    ePayResult_Fail = 0,
    ePayResult_Success = 1,
};

// A seller: receives the answer to each of its purchases once. Grant only on success.
class IPayEngineHandler
{
public:
    // data is the pointer the seller passed with the request, untouched.
    virtual void OnReceiveResult(int payId, ePayResult result, int param, void* data) = 0;

protected:
    virtual ~IPayEngineHandler() = default;
};

// Purchases through the host's payment service. Main thread only.
class IPayEngine
{
public:
    // Starts a purchase; ignored for a null handler or pay id 0. data is not owned; when it is
    // a row of the shop table its product code and price go to the host. Without the payment
    // SDK (setting SYSTEM/SYSTEM_SDK_HAVE of "config.ini" missing or 0) the handler gets
    // success before this returns; otherwise when the host answers. The description is not
    // sent anywhere.
    virtual void SendPay(IPayEngineHandler* handler, int payId, int param, void* data,
                         std::string description) = 0;
    // The host's answer: the pending request of that serial goes to its handler once; an
    // answer for a serial that is not pending is dropped.
    virtual void OnReceivePayResult(int serial, ePayResult result) = 0;
    // Drops the pending requests of a handler about to be destroyed, so a late answer cannot
    // reach it. Their answers are then dropped too.
    virtual void CancelPay(IPayEngineHandler* handler) = 0;

protected:
    virtual ~IPayEngine() = default;
};
