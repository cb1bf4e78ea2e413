#pragma once

#include "board/ElementTypes.h"
#include "rules/CPluginBase.h"

#include <memory>

class COperation_GameSwap;

// The plugin kind that makes the computer's move (slot 3).
class CAiPlugin : public CPluginBase
{
protected:
    CAiPlugin() : CPluginBase(ePlugin_Ai) {}
    ~CAiPlugin() override = default;
};

// The PK opponent: two seconds after its launch it picks one swap by a fixed list of
// strategies, each tried with the chance of its skill, and makes it through the player's own
// swap operation; the run ends when that move ends. The strategies read the fight's board
// state (the rules core's swaps and special pairs).
class CAiPlugin_Pk : public CAiPlugin
{
public:
    CAiPlugin_Pk() = default;

    void Release() override;
    // Skill from the chosen stake; 1.
    bool Init(void* data, int size) override;
    // Waits 2 s (a delay action on the trusteeship engine), then ExAi.
    void OnLaunch() override;
    // Shuts the current swap operation down.
    void OnLaunchEnd(bool result) override;

    // Chooses and starts the move.
    void ExAi();
    // The strategies of ExAi in their order, each draw admitting one; (0, 0) twice when the
    // board has no swap.
    void ChooseSwap(sCoord& a, sCoord& b);

    // A swap of two pieces that combine (two specials, a colour bomb and a piece).
    bool FindSpecialAddScheme(sCoord& a, sCoord& b);
    // The first swap with a line of four or more: it makes a special piece.
    bool FindSpecialScheme(sCoord& a, sCoord& b);
    // The first swap whose lines hold a row, column, bomb or colour-bomb piece.
    bool FindSpecialDeadScheme(sCoord& a, sCoord& b);
    // The swap that takes the most from the player: 2 per player cell, 1 per neutral cell
    // under its lines; the earliest on a tie, the first swap when nothing scores.
    bool FindMaxEffectScheme(sCoord& a, sCoord& b);
    // A swap drawn at random; false (cells untouched) when there is none.
    bool ExRandomEliminate(sCoord& a, sCoord& b);
    void ExSwapEliminate(sCoord a, sCoord b);

    int GetSkill() const { return m_nSkill; }
    void SetSkill(int skill) { m_nSkill = skill; }
    COperation_GameSwap* GetOperation() const { return m_pOperation; }

protected:
    ~CAiPlugin_Pk() override;

private:
    void ReleaseOperation();
    // One draw of 1..100 against the skill.
    bool Admitted() const;

    int m_nSkill = 30;
    COperation_GameSwap* m_pOperation = nullptr; // owned
    // The delay's completion holds it weakly: a released plugin is not called back.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
