#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <string>

class CSpriteBlur;

// The Fuben entry of the main screen ("UI_Main_Fuben"): golden keys open the stage.
class CUI_Main_Fuben : public CUIBase
{
public:
    static constexpr const char* kName = "UI_Main_Fuben";
    static constexpr int kKeyId = 3001;
    static constexpr int kFightId = 2001;
    // The second stage, a board with a hole in each corner and four colours, from this way
    // point on.
    static constexpr int kSecondFightId = 2002;
    static constexpr int kSecondStagePoint = 30;
    // The stage a player who passed that way point plays.
    static int StageFor(int passedPoint) { return passedPoint >= kSecondStagePoint ? kSecondFightId : kFightId; }

    CUI_Main_Fuben();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnShowEnd(void* args, int length) override;
    bool OnHideEnd() override;

    void OnClickSure();
    // The first visit after way point 22 opens explains the stage once.
    void OnPlayFuben();
    // Where golden keys come from, read from the tables that pay them; empty when none does.
    static std::string KeySources();

protected:
    ~CUI_Main_Fuben() override = default;

private:
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
};

// Shown instead of the entry while Fuben is still locked ("UI_Main_FubenLock").
class CUI_Main_FubenLock : public CUIBase
{
public:
    static constexpr const char* kName = "UI_Main_FubenLock";

    CUI_Main_FubenLock();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    // The level whose pass opens Fuben: the first way point above the main screen's threshold.
    static int OpeningLevel();

protected:
    ~CUI_Main_FubenLock() override = default;

private:
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
};
