#pragma once

#include "core/IEventEngine.h"
#include "core/ITimerHandler.h"
#include "engine/base/Math.h"
#include "ui/framework/CRunWidget.h"
#include "ui/framework/CUIBase.h"

#include <string>

// The title bar of the main screen ("UI_Main_Tital"): gold, diamonds, stamina and the time to
// the next stamina point, with the ways to the shops and the settings.
class CUI_Main_Tital : public CUIBase, public IEventExecuteSink, public TimerHandler
{
public:
    CUI_Main_Tital();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHidePre() override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    void OnTimer(unsigned int timerId) override;

    // Where the stamina icon is on the screen: the start of a stamina flight.
    eng::Vec2 GetPowerPos();
    void UpdataPowerTime();

    // Seconds to the next stamina point as the bar shows them: "MAX" for none, else the
    // minutes and seconds within the hour, "mm:ss".
    static std::string FormatPowerTime(int seconds);

    const CRunTextBMFont& GetGoldRoll() const { return m_goldRoll; }
    const CRunTextBMFont& GetDiamondRoll() const { return m_diamondRoll; }

    static constexpr const char* kName = "UI_Main_Tital";

protected:
    ~CUI_Main_Tital() override;

private:
    void Listen(bool on);

    CRunTextBMFont m_goldRoll;
    CRunTextBMFont m_diamondRoll;
    bool m_bListening = false;
};
