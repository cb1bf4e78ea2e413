#pragma once

#include "core/CTyAction.h"
#include "core/ITimerHandler.h"
#include "engine/base/Settle.h"

// Waits on the timer axis, then ends with the data it was started with.
class CTyDalayTime : public CTyAction, public TimerHandler
{
public:
    static CTyDalayTime* create(float seconds) { return new CTyDalayTime(seconds); }

    void OnExecute(void* data) override;
    void OnTimer(unsigned int timerId) override;
    // Kills the timer, so a delay released before it fires never ends.
    void Release() override;

    unsigned int GetIntervalMs() const { return static_cast<unsigned int>(m_fSeconds * 1000.0f); }

protected:
    explicit CTyDalayTime(float seconds) : m_fSeconds(seconds) {}
    ~CTyDalayTime() override = default;

private:
    float m_fSeconds;
    void* m_pData = nullptr;
    eng::Settle::Ticket m_settled; // the end queued in the settle setting
};
