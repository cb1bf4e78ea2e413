/*
 * Lets a test decide when an action ends, and leaves a trace of its life in a string log. The log
 * is held by reference, so several actions can share one and show their relative order, and it
 * must outlive them all.
 */
#pragma once

#include "core/CTyAction.h"

#include <string>
#include <vector>

// An action that ends only when the test says so, logging its start, end and release.
class CManualAction : public CTyAction
{
public:
    CManualAction(std::string name, std::vector<std::string>& log, bool endAtOnce = false)
        : m_name(std::move(name)), m_log(log), m_endAtOnce(endAtOnce)
    {
    }
    void OnExecute(void* data) override
    {
        m_log.push_back("start " + m_name);
        m_data = data;
        m_started = true;
        if (m_endAtOnce)
            End(data);
    }
    void End(void* data)
    {
        m_log.push_back("end " + m_name);
        OnExecuteEnd(data);
    }
    // Ends with the data kept from the last OnExecute, or null before any start.
    void End() { End(m_data); }
    void Release() override
    {
        m_log.push_back("release " + m_name);
        CTyAction::Release();
    }
    bool IsStarted() const { return m_started; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_endAtOnce;
    bool m_started = false;
    void* m_data = nullptr;
};
