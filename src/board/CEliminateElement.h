#pragma once

#include "board/CElement.h"

#include <string>

#include "engine/anim/Armature.h"

// A coloured piece of "ElementMgr", and the base of the balloon, the wooden box and the Fuben
// pieces. Hears EVENT_FIGHT_OPERATION_START (clears the operation flag) and
// EVENT_FIGHT_LOOP_END (effect count back to 1) from Create until it leaves the board (Recycle,
// Release, Destroy), through one listener that all such pieces share.
class CEliminateElement : public CElement
{
public:
    static constexpr const char* kCountFont = "Font/shuju03.fnt";
    static constexpr const char* kPoolName = "EliminateElement";

    CEliminateElement();

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    int Create(int x, int y) override;
    // Unsubscribes, releases the buffs, removes its display, leaves the manager, deletes.
    void Release() override;
    void ReUsed() override;
    // EVENT_FIGHT_ELEMENT_DIED as Destroy, then into the pool "EliminateElement", hidden.
    void Recycle() override;
    // The armature of the value (the effect-count label follows once a count of 2 or more
    // shows); false for a value without art.
    bool OnLoadFacade() override;
    // False against a balloon and when either piece has a colour-bomb or ice buff (kinds 7
    // to 11); otherwise equal values match.
    bool compare(CElement* other) override;
    void Destroy() override;
    // Ice (one, two, three layers, in that order) or else a lock frame takes the hit instead
    // of the piece; a balloon takes none.
    void ExCutHp(int damage, sElementDeadReasion* reason) override;

    eng::Armature* GetAmatureNode() const { return m_pArmature.Get(); }
    // A new value and its art (colour changes and reshuffles).
    void ReloadFace(eElementValue value);
    // The label shows the count from 2 on.
    void SysEffectFace();
    int GetEffectValue() const { return m_nEffectValue; }
    void SetEffectValue(int count);
    bool IsEffectValueSet() const { return m_bEffectValueSet; }
    // Stores the cell only (no manager is told).
    void ResetCoord(sCoord cell) { StoreCoord(cell); }
    bool IsOperation() const { return m_bOperation; }
    void SetOperation(bool on)
    {
        m_bOperation = on;
        board::NoteChange();
    }
    // Null until a count of 2 or more first shows.
    eng::Node* GetEffectLabel() const { return m_pEffectLabel.Get(); }

    // The armature name of a piece value, or empty for a value without art.
    static std::string ArmatureNameOf(int value);

protected:
    ~CEliminateElement() override = default;

    // Joins (leaves) the pieces that hear the fight's events; once only.
    void SubscribeEvents();
    void UnsubscribeEvents();
    // Removes the armature and the label from the display.
    void FreeFace();
    // Plays a movement on the armature if there is one.
    void PlayMovement(const std::string& movement);

    eng::Ptr<eng::Armature> m_pArmature; // child of the root node
    eng::Ptr<eng::Node> m_pEffectLabel;  // child of the root node
    bool m_bOperation = false;
    int m_nEffectValue = 1;
    bool m_bEffectValueSet = false;
    bool m_bCountFace = false; // this class's own look is loaded: the label may join it

private:
    friend class CPieceHearing;
    // What the piece does on either event.
    void HearFight(unsigned short eventId);

    bool m_bHearing = false;
    CEliminateElement* m_pPrevHearing = nullptr;
    CEliminateElement* m_pNextHearing = nullptr;
};
