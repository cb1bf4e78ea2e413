#pragma once

class IPayEngine;
class IOssEngine;

// The bridge to the host application: payments, advertising and analytics.
class IPlatformSystem
{
public:
    virtual void Release() = 0;
    virtual IPayEngine* GetPayEngine() = 0;
    virtual IOssEngine* GetOssEngine() = 0;
    [[nodiscard]] virtual bool Create() = 0;

protected:
    virtual ~IPlatformSystem() = default;
};
