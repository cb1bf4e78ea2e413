#pragma once

#include "core/IEventEngine.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

namespace eng
{
class Armature;
}

// Moods the PK battle asks of the two mascots.
enum ePkAction
{
    ePkAction_None = 0,
    ePkAction_Idle = 1,
    ePkAction_Turn = 2,
    ePkAction_Wait = 3,
    ePkAction_Win = 4,
    ePkAction_Lose = 5,
};

// The PK HUD ("UI_Fight_PkHead"): rounds left, both scores against the target, whose turn
// it is, the turn banner, the pause button and the two sides' mascots. Everything comes from
// the PK part.
class CUI_Fight_PkHead : public CUIBase, public IEventExecuteSink
{
public:
    CUI_Fight_PkHead();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    // Any message refreshes the numbers (the elimination's score recount sends one).
    bool OnWndMsg(eWndMsg msg, void* data, int length) override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    // Rounds, scores and the turn marker.
    void UpdataUI();
    // The banner of the side to move slides across the screen.
    void UpdataTips();
    // The mascots idle whatever the battle asks; these change nothing.
    void PlayAction_Self(ePkAction action);
    void PlayAction_Arim(ePkAction action);

    // The picture the banner shows now ("" when there is no side to move).
    const std::string& GetTipsPicture() const { return m_tips; }

    static constexpr const char* kName = "UI_Fight_PkHead";

protected:
    ~CUI_Fight_PkHead() override = default;

private:
    void Subscribe(bool on);
    void SetPauseTouchable(bool touchable);
    void AddMascots();
    void RemoveMascots();

    bool m_bSubscribed = false;
    std::string m_tips;
    eng::Ptr<eng::Armature> m_pSelfMascot; // the player's, in "Panel_Xiaowanzi"
    eng::Ptr<eng::Armature> m_pArimMascot; // the opponent's, in "Panel_Huazi"
    // Where the avatars rest: a jump cut short by the next turn starts again from there.
    eng::Vec2 m_selfHome;
    eng::Vec2 m_arimHome;
};
