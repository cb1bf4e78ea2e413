#pragma once

#include "core/IEventEngine.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <string>
#include <vector>

class CSpriteBlur;
namespace eng
{
class Armature;
class Widget;
} // namespace eng

// How a take-tool slot gets selected.
enum eTakeToolsFunc
{
    eTakeToolsFunc_Restore = 1, // the window restores the last choice: no purchase prompt
    eTakeToolsFunc_Click = 2,   // the player's click: short of diamonds opens the diamond shop
};

// The start of a level ("UI_Main_StartGame"), shown with a 4-byte fight id: the level's
// number, best score, targets and key, the take-tools for sale, one stamina and the fight.
// A bought tool moves its price from gold or diamonds in the bag to one unit in container 2.
class CUI_Main_StartGame : public CUIBase, public IEventExecuteSink
{
public:
    CUI_Main_StartGame();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnShowEnd(void* args, int length) override;
    bool OnHidePre() override;
    bool OnHideEnd() override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    // Slot is 0-based. Buys the slot's tool (when affordable) and marks the slot chosen.
    void OnSellectTools(int slot, eTakeToolsFunc func);
    // Gives the slot's tool back for its price; false when container 2 has none.
    bool CancelTools(int slot);
    void StatGame();

    // The picture of a target: kind 1 pieces by value, 2 grid covers, 3 ice.
    static std::string GetIconPath(int kind, int value);
    // The way point from which a take-tool can be chosen; 0 for tools that never open.
    static int GetUnlockPoint(int goodsId);

    int GetFightId() const { return m_nFightId; }
    const std::vector<int>& GetOfferedTools() const { return m_offeredTools; }
    bool IsSlotSelected(int slot) const;

    static constexpr const char* kName = "UI_Main_StartGame";
    static constexpr int kSlots = 6;
    static constexpr int kGold = 1000;
    static constexpr int kDiamonds = 1001;
    static constexpr int kStamina = 1009;

protected:
    ~CUI_Main_StartGame() override;

private:
    struct sPrice
    {
        int currency = 0; // goods id of gold or diamonds
        int amount = 0;
    };
    sPrice PriceOf(int goodsId) const;
    eng::Widget* Slot(int slot);
    void FillTargets(const std::vector<std::string>& conditions);
    void FillSlots();
    void RefreshPowerMarker();
    bool IsFreeStart();
    void OnClickStart();
    void FlyStamina();
    void RemovePowerFly();
    void Subscribe(bool on);

    int m_nShownFight = 0;
    int m_nFightId = 0;
    int m_nPoint = 0;
    std::vector<int> m_offeredTools;
    eng::Ptr<eng::Armature> m_pPowerFly;
    eng::Ptr<eng::Armature> m_pStartGlow;
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
    bool m_bSubscribed = false;
};
