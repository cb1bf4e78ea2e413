#pragma once

class IPayEngine;
class IOssEngine;

// The bridge to the host application: payments, advertising and analytics.
class IPlatformSystem
{
public:
    // Closes both engines, clears the process-wide pointer and deletes the system.
    virtual void Release() = 0;
    virtual IPayEngine* GetPayEngine() = 0;
    virtual IOssEngine* GetOssEngine() = 0;
    // Sets the process-wide pointer, then creates both engines; false when one fails.
    [[nodiscard]] virtual bool Create() = 0;

protected:
    virtual ~IPlatformSystem() = default;
};
