#pragma once

#include "core/IEventEngine.h"
#include "core/ITimerHandler.h"
#include "player/ICommonPart.h"

class IContainer;

// Stamina (goods 1009 in the bag) regenerates one point per "SYSTEM_POWER_TIME" seconds up to
// "SYSTEM_POWER_MAXNUM" ("config.ini", section "SYSTEM"); the time away is caught up on the
// return to the foreground. The first start of a new day clears the daily counters.
class CCommonPart : public ICommonPart, public TimerHandler, public IEventExecuteSink
{
public:
    static constexpr unsigned int kTimerId = 1;
    static constexpr unsigned int kTimerIntervalMs = 1000;
    static constexpr int kDefaultPowerMax = 5;
    static constexpr int kDefaultPowerTime = 60000; // seconds per point

    CCommonPart() = default;

    int GetRevivePowerTime() override;
    int GetNetTime() override;

    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    // Starts the one-second timer, subscribes to the bag, login and foreground events and
    // catches stamina up. Always true.
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    bool OnSetDBContext(const char* record, int length) override;
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override;
    int GetType() override;

    void OnTimer(unsigned int timerId) override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

protected:
    ~CCommonPart() override = default;

private:
    IContainer* GetBag() const;
    // The two settings; false when "config.ini" cannot be had. A non-positive time per
    // point takes the default (it divides).
    static bool ReadSettings(int& powerMax, int& powerTime);
    void OnPowerChanged();
    void OnEnterForeground();
    void OnLogin();

    ISL_Object* m_pOwner = nullptr;
    int m_clockSeconds = 0;  // wall-clock seconds, counted on by the timer
    int m_nextPowerTime = 0; // m_clockSeconds value at which the next point is due
    int m_loginDay = 0;      // day number, 0 before login
    bool m_regenerating = false;
    bool m_timerSet = false;
    bool m_subscribed = false;
};
