#pragma once

#include "core/IEventEngine.h"

#include <string>

// A target of a level ("clear 20 red pieces"), made from a condition text of the fight
// configuration ("class=value+target"). The base counts nothing; the kinds subscribe to the
// died-piece events in Active and count in OnExecute. Two-phase: Create, Active, Release.
class CFightCondition : public IEventExecuteSink
{
public:
    CFightCondition() = default;
    CFightCondition(const CFightCondition&) = delete;
    CFightCondition& operator=(const CFightCondition&) = delete;

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    // Zeroes the numbers, then ExplainParam; 1.
    virtual int Create(std::string param);
    // ShutDown(), then deletes the condition.
    virtual void Release();
    virtual void Active();
    virtual void ShutDown();
    // "value+target": exactly two integers, else 0 and the fields stay 0.
    virtual int ExplainParam(std::string param);

    // Current number reached the target (a malformed parameter gives target 0: complete).
    bool IsComplete() const { return m_nCurNum >= m_nTargetNum; }
    int GetCurNum() const { return m_nCurNum; }
    int GetTargetNum() const { return m_nTargetNum; }
    int GetClass() const { return m_nClass; }
    int GetValue() const { return m_nValue; }
    const std::string& GetIconPath() const { return m_iconPath; }
    // The icon of the class and value, or empty.
    void CountInconPath();

protected:
    explicit CFightCondition(int conditionClass) : m_nClass(conditionClass) {}
    ~CFightCondition() override = default;

    int m_nClass = 0; // 1 pieces of one value, 2 grid covers
    int m_nValue = 0;
    int m_nTargetNum = 0;
    int m_nCurNum = 0;
    std::string m_iconPath;
};
