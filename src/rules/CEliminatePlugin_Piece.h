#pragma once

#include "rules/CEliminatePlugin.h"
#include "rules/core/TapRules.h"

#include <memory>
#include <string>
#include <vector>

class CElement;
class CEliminateElement;
class ITyAction;

// The elimination of a Fuben stage, decided by the tap rules of the rules core on the fight's
// board state and applied to the elements. One launch clears the one-colour group of the tapped
// piece when it has three or more members (a bomb or a gift may be born on the tapped cell, by
// the combo), announces every hit element (a tapped bomb has gone off in the input already),
// recolours one piece beside a random pair so groups keep forming, and ends with true once the
// disappearing animations are over. A tap that hit nothing ends with false. The combo (player
// prop 10) grows by one per clearing run and falls to 0 otherwise.
class CEliminatePlugin_Piece : public CEliminatePlugin
{
public:
    CEliminatePlugin_Piece();

    bool Init(void* data, int size) override; // nothing; true
    void OnLaunch() override;
    // Frees the new specials that never reached the board and clears every changed flag.
    void OnLaunchEnd(bool result) override;
    void Release() override;

    // The tapped group: cut, bomb or gift born; or the shake of a small group.
    void OnExElininate();
    // Events and the disappearing animations of every hit element; false run without any.
    void OnEffectLogic();
    // Dead elements leave, the new specials take their cells, the combo grows.
    void OnDeadOver();
    // Recolours one neighbour of a random group of two or more to the group's colour.
    void RandomChengElemeng();

    // What the stage's tables say for a tap at the combo.
    static rules::core::sTapSettings SettingsAt(int combo);
    // A gift's reward text: exactly "goods=amount" of two whole numbers.
    static bool ParseReward(const std::string& text, int& goods, int& amount);

    // Specials made in this launch, not yet in the manager.
    const std::vector<CEliminateElement*>& GetNewSpecials() const { return m_newSpecials; }

protected:
    ~CEliminatePlugin_Piece() override;

private:
    void ReleaseNewSpecials();
    // The elements of the bomb or gift the rules made for the cell, shown being born.
    void AddZhaDan(sCoord cell);
    void AddSpecilElem(sCoord cell, int value, int reward);

    std::vector<CEliminateElement*> m_newSpecials; // owned until inserted
    ITyAction* m_pPending = nullptr;               // the animation tree built, not yet run
    std::shared_ptr<bool> m_pAlive;                // a released plugin is never called back
    rules::core::sTap m_tap;                       // the launch's tap, settled when the clear ends
    int m_combo = 0;                               // the combo at the tap
    rules::core::CRulesEvents m_events;            // of the step being applied
};
