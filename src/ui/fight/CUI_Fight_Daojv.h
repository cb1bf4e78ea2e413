#pragma once

#include "core/IEventEngine.h"
#include "engine/base/Ptr.h"
#include "rules/OperationTypes.h"
#include "ui/framework/CUIBase.h"

#include <functional>

struct sToolsBuffMsg;
namespace eng
{
class Armature;
class Widget;
} // namespace eng

// The tools bar below the board of a level ("UI_Fight_Daojv"). Four buttons switch the input to
// a tool operation for one use, the fifth adds five steps at once; each shows how many of its
// tool the player owns (bag and tool store together), and one the player lacks opens
// "UI_Fight_BuySkills". A tool whose level is not reached shows its lock and does nothing. The
// buttons follow the input: touchable only while it is open.
class CUI_Fight_Daojv : public CUIBase, public IEventExecuteSink
{
public:
    CUI_Fight_Daojv();

    bool OnCreate() override;
    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    // A guide step pressed a tool button: a player without that tool gets one to learn with,
    // then the tool is taken up as if pressed.
    bool OnNewGuidCallback(eng::Vec2 point) override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    // The buff operation asks which buff its piece gets: the chooser opens beside the cell.
    void OnReceiveMsg(const sToolsBuffMsg& msg);

    // Switches the input to the operation while the level is not yet won and the swap is idle;
    // otherwise a tool in use is put away.
    void ExTools(eOperationType operation);
    // Back to the swap; the shield, the hint and the chooser go.
    void CancelToolsUse();
    // The count of the goods on its button, or the plus when there is none.
    void UpdateToolsNum(eng::Widget* button, int goodsId);

    // Unlocked when the running fight is the tool's level or the highest passed point reaches it.
    static bool IsUnlocked(int unlockAt, int fightId, int passedPoint);

    // The hint on the button of the tool in use, or null.
    eng::Armature* GetUseHint() const { return m_pUseHint.Get(); }

    static constexpr const char* kName = "UI_Fight_Daojv";
    static constexpr int kStepsAdded = 5;

protected:
    CUI_Fight_Daojv(std::string name, std::string layoutFile);
    ~CUI_Fight_Daojv() override;

    void OnClickSpone();
    void OnClickJiaoHuan();
    void OnClickJiaQiang();
    void OnClickJiaCheng();
    void OnClickJiaWuBu();
    // The press of one of the four board tools, by its index in kTools.
    void OnClickTool(int index);

private:
    struct sTool
    {
        const char* button;
        int goodsId;
        eOperationType operation;
        int unlockAt;
    };
    static constexpr int kToolCount = 5;
    static const sTool kTools[kToolCount];

    // Counts, locks and handlers of the five buttons.
    void RefreshButtons();
    void SetButtonsTouchable(bool on);
    // Opens the purchase (and stops) when the player owns none.
    bool BuyWhenLacking(int goodsId);
    void ClickOperationTool(int index);
    bool LevelWon() const;
    void ShowUseHint(eng::Widget* button);
    void RemoveUseHint();
    void HideChooser();
    void OnChoose(int kind);
    void Listen(bool on);

    eng::Ptr<eng::Armature> m_pUseHint; // useHint
    // The tool buttons, found when the widgets load: the input opens and closes on every
    // move, and each switch would search the tree for all of them again.
    eng::Widget* m_pButtons[kToolCount] = {};
    std::function<void(int)> m_buffChoice;
    bool m_bListening = false;
    // The tool a guide step points at, drawn and pressed as unlocked for the lesson.
    std::string m_guidedTool;
};

// The same bar in PK fights, without the plus-five-steps and add-effect buttons.
class CUI_Fight_DaojvPK : public CUI_Fight_Daojv
{
public:
    CUI_Fight_DaojvPK();

    bool OnShowEnd(void* args, int length) override;

    static constexpr const char* kName = "UI_Fight_DaojvPK";

protected:
    ~CUI_Fight_DaojvPK() override = default;
};
