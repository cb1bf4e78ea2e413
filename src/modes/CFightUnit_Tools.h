#pragma once

#include "rules/CFightUnit.h"

namespace eng
{
class Node;
}

// A Fuben stage (fight class 3): tap elimination, the local fill and the tap input, chained
// input -> elimination -> fill -> loop end -> input. The clock, the collected gifts and the
// end of the stage belong to the Fuben HUD ("UI_Fight_FubenHead"). While the unit lives the
// rewards of destroyed gift pieces go to the player's stage container (container 3).
class CFightUnit_Tools : public CFightUnit
{
public:
    CFightUnit_Tools() = default;

    bool Init() override;
    void Release() override;
    void Launch() override;
    void OnPreLoad(CFightLayout* layout) override;
    void OnPluginCallBack(bool result, CPluginBase* plugin) override;
    void OnInputCallBack(bool result, CPluginBase* plugin) override;
    void OnLoopEnd() override;

    eng::Node* GetHeadLayer() const { return m_pHeadLayer; }
    eng::Node* GetWindowLayer() const { return m_pWindowLayer; }

protected:
    ~CFightUnit_Tools() override = default;
    // The gift reward sink, then the elimination, the local fill (which fills the board) and
    // the tap input.
    void AddStagePlugins();

private:
    eng::Node* m_pHeadLayer = nullptr;   // z 7; owned by the root node
    eng::Node* m_pWindowLayer = nullptr; // z 10; owned by the root node
};
