#pragma once

#include "engine/input/InputTypes.h"
#include "rules/OperationTypes.h"

class CFightUnit;
class CPluginBase;

// What a touch on the board does while an input plugin works. The plugin holds one operation
// per eOperationType and exactly one is active (working); this base is operation 0, which
// accepts every touch and does nothing. Two-phase: constructed by the plugin, Create, Release.
class COperationBase
{
public:
    COperationBase() : COperationBase(eOperation_None) {}
    COperationBase(const COperationBase&) = delete;
    COperationBase& operator=(const COperationBase&) = delete;

    // Stores both (not owned); true.
    virtual bool Create(CFightUnit* unit, CPluginBase* plugin);
    // Deletes the operation.
    virtual void Release();
    // Working from now on.
    virtual void Active();
    virtual void Shut();
    virtual eOperationType GetType();
    // True claims the touch; false lets it pass.
    virtual bool OnTouchBegan(const eng::Touch& touch);
    virtual void OnTouchMoved(const eng::Touch& touch);
    virtual void OnTouchEnded(const eng::Touch& touch);

    bool IsWorking() const { return m_bWorking; }
    CFightUnit* GetFightUnit() const { return m_pFightUnit; }
    // The plugin whose move this operation makes (the input plugin, or the computer
    // opponent's when it drives a swap).
    CPluginBase* GetPlugin() const { return m_pPlugin; }

protected:
    explicit COperationBase(eOperationType type) : m_eType(type) {}
    virtual ~COperationBase() = default;

    bool m_bWorking = false;
    CFightUnit* m_pFightUnit = nullptr; // not owned
    CPluginBase* m_pPlugin = nullptr;   // not owned
    eOperationType m_eType;
};
