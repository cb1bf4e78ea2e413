#pragma once

#include "platform/IPlatformSystem.h"

class CPlatformSystem : public IPlatformSystem
{
public:
    CPlatformSystem() = default;

    void Release() override;
    IPayEngine* GetPayEngine() override { return nullptr; }
    IOssEngine* GetOssEngine() override { return nullptr; }
    bool Create() override;

protected:
    ~CPlatformSystem() override = default;
};

// Creates the platform system and sets the process-wide pointer; null on failure.
CPlatformSystem* CreatePlatformSystem();
CPlatformSystem* GetPlatformSystem();
