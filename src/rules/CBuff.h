#pragma once

#include "board/ElementTypes.h"
#include "engine/anim/Armature.h"
#include "engine/base/Ptr.h"

#include <vector>

class CEffect;
class CElement;
class CTyAction;

// A buff on one piece, kept by the piece under its kind (the piece owns it; it is made, hit
// and freed through the buff factory, see CBuffFactory.h). Kinds 1 to 7 make the piece special:
// when it dies the buff fires its effect once. Kinds 9 to 11 (ice) and 13 (lock frame) are
// covers that take the piece's hits layer by layer and keep it from moving.
class CBuff
{
public:
    CBuff(const CBuff&) = delete;
    CBuff& operator=(const CBuff&) = delete;

    // Stores piece (not owned) and source; clears art, effect and used flag. True.
    virtual bool Create(CElement* piece, int source);
    // Close(), then deletes the buff.
    virtual void Release();
    // Shows the art, makes the effect, announces the special piece where the kind does.
    virtual void Active();
    // Removes the art; covers also let the piece move again.
    virtual void Close();
    // The special fired (what it hit the rules decided): spent from now on, its tip hidden,
    // its effect aimed (a colour bomb at `colour`) and its animation appended to `actions`;
    // no animation without them (settled looks).
    virtual void ShowFired(int colour, std::vector<CTyAction*>* actions);
    // Firing shows an animation (the special has an effect and the board an effect layer).
    bool HasLook() const;
    virtual void SetIsUsed(bool used);
    // Shows (true) or hides the art.
    virtual void CancelTips(bool show);

    int GetType() const { return m_nType; }
    int GetSource() const { return m_nSource; }
    bool IsUsed() const { return m_bUsed; }
    CElement* GetElement() const { return m_pElement; }
    CEffect* GetEffect() const { return m_pEffect; }
    eng::Armature* GetArt() const { return m_pArt.Get(); }

protected:
    explicit CBuff(int type) : m_nType(type) {}
    virtual ~CBuff();

    // Adds the armature of that name to the piece's root node and plays the movement.
    void ShowArt(const char* name, const char* movement, int zOrder);
    void RemoveArt();
    // EVENT_FIGHT_BUFF_ACTIVE: kind, source, x, y.
    void FireActive();

    CElement* m_pElement = nullptr;
    int m_nType;
    eng::Ptr<eng::Armature> m_pArt; // child of the piece's root node
    CEffect* m_pEffect = nullptr;   // owned; null for covers
    bool m_bUsed = false;
    int m_nSource = 0; // 3 level file and buff tool, 1 matching and combinations, 2 end-of-level reward
};
