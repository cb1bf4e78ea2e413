#pragma once

#include "platform/COssEngine.h"
#include "platform/CPayEngine.h"
#include "platform/IPlatformSystem.h"

class CPlatformSystem : public IPlatformSystem
{
public:
    CPlatformSystem() = default;
    CPlatformSystem(const CPlatformSystem&) = delete;
    CPlatformSystem& operator=(const CPlatformSystem&) = delete;

    void Release() override;
    IPayEngine* GetPayEngine() override { return &m_payEngine; }
    IOssEngine* GetOssEngine() override { return &m_ossEngine; }
    bool Create() override;

    CPayEngine& GetPay() { return m_payEngine; }
    COssEngine& GetOss() { return m_ossEngine; }

protected:
    ~CPlatformSystem() override = default;

private:
    CPayEngine m_payEngine;
    COssEngine m_ossEngine;
};

// Creates the platform system and sets the process-wide pointer; null on failure (nothing of
// it stays).
CPlatformSystem* CreatePlatformSystem();
// Null before creation and after Release().
CPlatformSystem* GetPlatformSystem();
