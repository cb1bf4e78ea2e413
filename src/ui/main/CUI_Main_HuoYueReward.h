#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"
#include "ui/main/CUI_Main_Liveness.h"

#include <functional>
#include <string>

class CSpriteBlur;
namespace eng
{
class Armature;
}

// What the liveness page shows the gift pick with: Show(&args, sizeof(args)).
struct sHuoYueRewardArgs
{
    int livenessId = 0;
    // Called once the pick is paid, with the row's "nTarget".
    std::function<void(int target)> onTaken;
};

// "UI_Main_HuoYueReward": the gift pick of one liveness box. Of three closed gifts the player
// opens one: it pays a draw of the row's rewards and the special reward; the other two show
// what they would have held.
class CUI_Main_HuoYueReward : public CUIBase
{
public:
    struct sPick
    {
        std::string chosen;    // "goods+amount", the reward paid
        std::string others[2]; // what the other two panels show, in their order
    };

    CUI_Main_HuoYueReward();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    // Opening gift k (1 to 3) with a draw r in 0 to 99; false when nothing was opened (no
    // such row, a pick made already, or "sReward1" not three alternatives).
    bool OnPickGift(int k, int r);
    void OnClickGift(int k);
    void OnClickSure();

    // The rewards of a draw r in 0 to 99; false unless "sReward1" holds three alternatives.
    // The alternatives are taken out of their pool at random.
    static bool Draw(const sLivenessConfig& row, int r, sPick& out);
    static const char* PanelName(int k);

    static constexpr const char* kName = "UI_Main_HuoYueReward";

protected:
    ~CUI_Main_HuoYueReward() override;

private:
    void FillPanel(int k, const std::string& reward, const std::string& special, bool bright);
    void SetGiftButtons(bool visible);
    void Finish();
    void RemoveGlow();

    int m_livenessId = 0;
    std::function<void(int)> m_onTaken;
    std::string m_pickedPanel;
    eng::Ptr<eng::Armature> m_pGlow;
    eng::Ptr<CSpriteBlur> m_pBlur;
    bool m_bPaid = false;
};
