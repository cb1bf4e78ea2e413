#pragma once

#include "rules/CFightUnit.h"

namespace eng
{
class Node;
}

// A PK battle: the player and the computer take turns on one board. Cleared pieces paint
// their cells in the mover's colour; the first side to hold the target number of cells wins,
// otherwise the larger count when the rounds are used up (a tie goes to the player). The turn
// state lives in the main player's PK part.
class CFightUnit_Pk : public CFightUnit
{
public:
    CFightUnit_Pk() = default;

    // The base Init, the four PK plugins, a fresh PK part and one more battle of the stake.
    bool Init() override;
    void Release() override;
    // The HUD and tools; play begins when the start-target window is over.
    void Launch() override;
    void OnPreLoad(CFightLayout* layout) override;
    // Decides the battle, or hands the next move to the player or the computer.
    void OnLoopEnd() override;
    // Background cells of the PK kind; no hint layer, no gate layer.
    bool InitBackGroundElement() override;

    void OnPlaySuccess();
    void PlaySuccessCall();
    void OnPlayFail();
    void PlayFailCall();

    // The layer that shows and hides with the result and pause windows.
    eng::Node* GetMaskLayer() const { return m_layers[eLayer_Mask]; }

    static constexpr int kEndingZ = 100;

protected:
    ~CFightUnit_Pk() override = default;

private:
    enum eLayer
    {
        eLayer_Zhedang,   // z 2
        eLayer_Head,      // z 7
        eLayer_UIZhedang, // z 9
        eLayer_Tools,     // z 10
        eLayer_Mask,      // z 11
        eLayer_Count,
    };
    void PlayEnding(const char* armature, void (CFightUnit_Pk::*then)());

    eng::Node* m_layers[eLayer_Count] = {}; // owned by the root node
    bool m_bEnded = false;
};
