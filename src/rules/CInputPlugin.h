#pragma once

#include "engine/input/InputTypes.h"
#include "rules/CPluginBase.h"
#include "rules/OperationTypes.h"

#include <utility>
#include <vector>

class COperationBase;

// Base of the input plugins (slot ePlugin_Input): one move by the player. Touches reach it
// through its input layer and go to the current operation while the plugin works; the tools
// bar switches operations with ApplyOperation.
class CInputPlugin : public CPluginBase
{
public:
    // Takes the operation and returns its Create with the unit and this plugin. False, and
    // the caller keeps the operation, for null or a type already held.
    bool AddOperation(COperationBase* operation);
    // Shuts every working operation and activates that one, which becomes current. Nothing
    // when no operation of that type is held or it is already working.
    void ApplyOperation(eOperationType type);
    // The first working operation in type order, or null.
    COperationBase* GetCurOperation();
    // The operation held under that type, or null.
    COperationBase* GetOperation(eOperationType type) const;
    // Clear blocks every touch (the new-player guide).
    void SetWork(bool work) { m_bWork = work; }
    bool GetWork() const { return m_bWork; }

    // False refuses the touch (work flag clear, or the operation refuses). While the plugin
    // is idle a touch is accepted and ignored.
    virtual bool onTouchBegan(const eng::Touch& touch);
    // To the current operation, only while the plugin works.
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);

    // Releases every operation, then the plugin.
    void Release() override;

protected:
    CInputPlugin() : CPluginBase(ePlugin_Input) {}
    ~CInputPlugin() override = default;

    // Owned, in type order; a handful, walked on every move, so a flat list.
    std::vector<std::pair<eOperationType, COperationBase*>> m_operations;
    COperationBase* m_pCurOperation = nullptr; // the one last activated
    bool m_bWork = true;
};
