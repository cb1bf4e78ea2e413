/*
 * Runs the bar of five fight tools: it shows which are unlocked and how many the player owns, and
 * turns a press into an input operation or, for the last tool, into extra steps. A press with none
 * owned opens the buying window instead. Operation tools go through ClickOperationTool and ExTools
 * to the input plugin, which is in charge of the current operation. Events then keep the counts,
 * touch state and hint up to date. A tool that needs a direction sends a message with a callback,
 * which is kept until the player picks one in the chooser.
 */
#include "ui/fight/CUI_Fight_Daojv.h"

#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "config/FightData.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IAchieve.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "rules/CFightCondition.h"
#include "rules/CFightUnit.h"
#include "rules/CInputPlugin.h"
#include "rules/COperation_GameSwap.h"
#include "rules/IToolsHost.h"
#include "ui/fight/CToolsHostAdapter.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"

#include <cstring>
#include <vector>

namespace
{

// Shown while a tool operation is in force; taken down when the tool is used or cancelled.
const char* const kShield = "UI_Fight_ElementZhedang";
const char* const kBuyWnd = "UI_Fight_BuySkills";
const char* const kHintName = "UI_daoju_shiyongtishi";
constexpr int kAddStepsGoods = 1006;
constexpr int kBoardColumns = 9;

// Indexed by the message's value less one, so the order and the length must match the 1 to 6 check
// in OnReceiveMsg.
const char* const kPiecePictures[] = {"UI_xiaochu_hong.png", "UI_xiaochu_huang.png", "UI_xiaochu_kafei.png",
                                      "UI_xiaochu_lan.png",  "UI_xiaochu_lv.png",    "UI_xiaochu_zi.png"};

void SetVisible(eng::Node* node, bool visible)
{
    if (node)
        node->SetVisible(visible);
}

// Looked up at each use and not kept, because the bar can outlive a level. Null outside a fight.
CInputPlugin* Input()
{
    CFightUnit* unit = ScreenKit::FightUnit();
    return unit ? dynamic_cast<CInputPlugin*>(unit->GetPlugin(ePlugin_Input)) : nullptr;
}

// Tools lie in two containers and count together: 2 in the bag and 1 in the tool store make 3. A
// missing container counts as 0.
int Owned(int goodsId)
{
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    IContainer* store = ScreenKit::Container(CONTAINER_TOOL_STORE);
    return (bag ? bag->GetGoodsNum(goodsId) : 0) + (store ? store->GetGoodsNum(goodsId) : 0);
}

void ShowWindow(const char* name, void* args, int length)
{
    if (CUIBase* window = CUIMgr::getInstance()->GetWnd(name))
        window->Show(args, length);
}

void HideWindow(const char* name)
{
    if (CUIBase* window = CUIMgr::getInstance()->GetWnd(name))
        window->Hide();
}

} // namespace

// Button, goods id, operation and the level that unlocks it. The order is fixed: OnClickTool and
// the click handlers use the index, the first four run operations, and index 4 is the steps tool
// without one.
const CUI_Fight_Daojv::sTool CUI_Fight_Daojv::kTools[kToolCount] = {
    {"Bt_BaoZha", 1002, eOperation_ToolsSpone, 8},       {"Bt_Jiaohuan", 1003, eOperation_ToolsExchange, 12},
    {"Bt_jiaqiang", 1004, eOperation_ToolsBuff, 11},     {"Bt_jiacheng", 1005, eOperation_ToolsAddEffect, 40},
    {"Bt_jiawubu", kAddStepsGoods, eOperation_None, 12},
};

CUI_Fight_Daojv::CUI_Fight_Daojv() : CUI_Fight_Daojv(kName, std::string(kName) + ".json") {}

// Lets a derived window register under its own name while sharing the layout file.
CUI_Fight_Daojv::CUI_Fight_Daojv(std::string name, std::string layoutFile)
    : CUIBase(std::move(name), std::move(layoutFile))
{
}

// The event engine was handed a pointer to this object, so the subscriptions must end before it
// dies. After OnFreeWiget this does nothing.
CUI_Fight_Daojv::~CUI_Fight_Daojv()
{
    Listen(false);
}

bool CUI_Fight_Daojv::OnCreate()
{
    // The operations reach the pack and this bar through it.
    CToolsHostAdapter::Install();
    return true;
}

// With unlockAt 8, fight 8 itself has the tool although the passed point is still 7, and a replay
// of fight 3 has it once point 8 is passed.
bool CUI_Fight_Daojv::IsUnlocked(int unlockAt, int fightId, int passedPoint)
{
    return fightId == unlockAt || passedPoint >= unlockAt;
}

bool CUI_Fight_Daojv::OnLoadWiget()
{
    for (int i = 0; i < kToolCount; ++i)
        m_pButtons[i] = GetNode(kTools[i].button);
    Listen(true);
    (void)eng::ArmatureRegistry::Get().AddFile(std::string(kHintName) + ".ExportJson");
    if (eng::Widget* chooser = GetNode("CroodPlan_ZheDang"))
        chooser->SetTouchEnabled(false);
    // The picture and its backing both answer with 1; the pair below answers with 2.
    for (const char* name : {"Img_Heng", "Img_BuffHengDi"})
        if (eng::Widget* w = GetNode(name))
            w->SetClickCallback([this](eng::Widget*) { OnChoose(1); });
    for (const char* name : {"Img_Zong", "Img_BuffZongDi"})
        if (eng::Widget* w = GetNode(name))
            w->SetClickCallback([this](eng::Widget*) { OnChoose(2); });
    HideChooser();
    // The steps the tool adds, as it adds them.
    if (auto* steps = dynamic_cast<eng::Text*>(ScreenKit::Find(GetNode("Bt_jiawubu"), "Lb_Name")))
        steps->SetString(ScreenKit::Format("+%d步", kStepsAdded));
    RefreshButtons();
    return true;
}

bool CUI_Fight_Daojv::OnFreeWiget()
{
    Listen(false);
    // These point into the widget tree that is being freed; SetButtonsTouchable skips null
    // entries.
    for (eng::Widget*& button : m_pButtons)
        button = nullptr;
    m_guidedTool.clear();
    RemoveUseHint();
    // A choice still open is dropped without calling its callback.
    m_buffChoice = nullptr;
    return true;
}

bool CUI_Fight_Daojv::OnShowPre(void*, int)
{
    // The tree outlives one level: the next one may unlock more.
    Listen(true);
    HideChooser();
    RemoveUseHint();
    RefreshButtons();
    // The open and close events only report changes, so the present state is read here. Without an
    // input plugin the buttons stay off until the open event arrives.
    CInputPlugin* input = Input();
    SetButtonsTouchable(input && input->IsWorking());
    return true;
}

bool CUI_Fight_Daojv::OnHideEnd()
{
    RemoveUseHint();
    HideChooser();
    return true;
}

// Outside a fight the id is 0, and without a map part so is the passed point; both lie below every
// unlock level, which leaves just a guided tool unlocked.
void CUI_Fight_Daojv::RefreshButtons()
{
    CFightUnit* unit = ScreenKit::FightUnit();
    sFightData* data = unit ? unit->GetFightData() : nullptr;
    const int fightId = data ? data->id : 0;
    IMapPart* map = ScreenKit::MapPart();
    const int passed = map ? map->GetThoughMaxPointID() : 0;
    for (int i = 0; i < 5; ++i)
    {
        const sTool& tool = kTools[i];
        eng::Widget* button = GetNode(tool.button);
        if (!button)
            continue;
        UpdateToolsNum(button, tool.goodsId);
        // The tool the guide points at is unlocked whatever the level; the mark lasts until the
        // widgets are freed.
        const bool unlocked = IsUnlocked(tool.unlockAt, fightId, passed) || m_guidedTool == tool.button;
        SetVisible(ScreenKit::Find(button, "Img_Block"), !unlocked);
        SetVisible(ScreenKit::Find(button, "Panel_Add"), unlocked);
        if (!unlocked)
        {
            // Clears a handler that an earlier refresh may have set while the tool was unlocked.
            button->SetClickCallback(nullptr);
            continue;
        }
        if (i == 4)
            button->SetClickCallback([this](eng::Widget*) { OnClickJiaWuBu(); });
        else
            button->SetClickCallback([this, i](eng::Widget*) { OnClickTool(i); });
    }
}

void CUI_Fight_Daojv::OnClickTool(int index)
{
    switch (index)
    {
    case 0:
        OnClickSpone();
        break;
    case 1:
        OnClickJiaoHuan();
        break;
    case 2:
        OnClickJiaQiang();
        break;
    default:
        OnClickJiaCheng();
        break;
    }
}

// Presses the operation tool under the guide's point. The steps tool, index 4, is left out. The
// result is true with or without a hit.
bool CUI_Fight_Daojv::OnNewGuidCallback(eng::Vec2 point)
{
    for (int i = 0; i < 4; ++i)
    {
        eng::Widget* button = GetNode(kTools[i].button);
        if (!button || !button->IsVisibleInTree() || !button->GetWorldBoundingBox().Contains(point))
            continue;
        // The guided press needs a unit in hand, or it would end in the buying window; one is put
        // into the tool store when none is owned.
        if (Owned(kTools[i].goodsId) < 1)
            if (IContainer* store = ScreenKit::Container(CONTAINER_TOOL_STORE))
                store->AddGoods(kTools[i].goodsId, 1);
        UpdateToolsNum(button, kTools[i].goodsId);
        OnClickTool(i);
        return true;
    }
    return true;
}

// The plus sign and the count badge exclude each other: 0 owned shows the plus, 1 or more the
// badge with the number.
void CUI_Fight_Daojv::UpdateToolsNum(eng::Widget* button, int goodsId)
{
    if (!button)
        return;
    const int n = Owned(goodsId);
    SetVisible(ScreenKit::Find(button, "Img_Add"), n < 1);
    eng::Widget* badge = ScreenKit::Find(button, "Img_Shuliang");
    SetVisible(badge, n >= 1);
    if (auto* label = dynamic_cast<eng::Text*>(ScreenKit::Find(badge, "Label_Num")))
    {
        label->SetVisible(n >= 1);
        label->SetString(ScreenKit::Format("%d", n));
    }
}

// Independent of the lock: a locked button may be touchable, but it has no click handler.
void CUI_Fight_Daojv::SetButtonsTouchable(bool on)
{
    for (eng::Widget* button : m_pButtons)
        if (button)
            button->SetTouchEnabled(on);
}

void CUI_Fight_Daojv::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                                int length)
{
    if (srcType == EVENT_SRC_FIGHT)
    {
        switch (eventId)
        {
        case EVENT_FIGHT_INPUT_OPEN:
            SetButtonsTouchable(true);
            break;
        case EVENT_FIGHT_INPUT_CLOSE:
            SetButtonsTouchable(false);
            break;
        // Operation tools are counted for the achievement here, once really used; the steps tool
        // records its own use in OnClickJiaWuBu.
        case EVENT_FIGHT_TOOL_USED:
            HideWindow(kShield);
            RemoveUseHint();
            ScreenKit::RecordAchieve(ACHIEVE_USE_TOOL);
            break;
        default:
            break;
        }
        return;
    }
    if (srcType == EVENT_SRC_UI && eventId == EVENT_UI_GUIDE_CLICK_SHOW && context && length > 0)
    {
        // The context is a run of bytes with a length, so the string is built from both and needs
        // no terminator.
        const std::string target(context, static_cast<std::size_t>(length));
        for (const sTool& tool : kTools)
            if (target == tool.button)
            {
                m_guidedTool = target;
                RefreshButtons();
            }
        return;
    }
    // The pack event carries at least four ints, and the second is the goods id. They are copied
    // out because a char pointer promises no alignment for int.
    int change[4] = {0, 0, 0, 0};
    if (eventId != EVENT_PLAYER_PACK_CHANGED || srcType != EVENT_SRC_PLAYER || !context ||
        length < static_cast<int>(sizeof(change)))
        return;
    std::memcpy(change, context, sizeof(change));
    for (const sTool& tool : kTools)
        if (tool.goodsId == change[1])
            UpdateToolsNum(GetNode(tool.button), tool.goodsId);
}

// True means the press is dealt with: nothing was owned and the buying window was asked for, so
// the caller must stop.
bool CUI_Fight_Daojv::BuyWhenLacking(int goodsId)
{
    if (Owned(goodsId) >= 1)
        return false;
    int id = goodsId;
    ShowWindow(kBuyWnd, &id, static_cast<int>(sizeof(id)));
    return true;
}

void CUI_Fight_Daojv::ClickOperationTool(int index)
{
    const sTool& tool = kTools[index];
    if (BuyWhenLacking(tool.goodsId))
        return;
    // ExTools may start the tool, put one away or do nothing. The hint is therefore decided
    // afterwards, from the operation really in force.
    ExTools(tool.operation);
    // A hint under another button belongs to a tool no longer chosen; one under this button is
    // kept, so its animation does not restart.
    if (m_pUseHint && m_pUseHint->GetParent() != GetNode(tool.button))
        RemoveUseHint();
    if (!m_pUseHint && Input() && Input()->GetCurOperation() &&
        Input()->GetCurOperation()->GetType() == tool.operation)
        ShowUseHint(GetNode(tool.button));
    UpdateToolsNum(GetNode(tool.button), tool.goodsId);
}

void CUI_Fight_Daojv::OnClickSpone()
{
    ClickOperationTool(0);
}

void CUI_Fight_Daojv::OnClickJiaoHuan()
{
    ClickOperationTool(1);
}

void CUI_Fight_Daojv::OnClickJiaQiang()
{
    ClickOperationTool(2);
}

void CUI_Fight_Daojv::OnClickJiaCheng()
{
    ClickOperationTool(3);
}

// Won means every condition is complete and the score reaches the first star: with starScore[0] at
// 3000, a score of 2900 is not enough. A fight without conditions is judged by score alone, and no
// fight data means not won.
bool CUI_Fight_Daojv::LevelWon() const
{
    CFightUnit* unit = ScreenKit::FightUnit();
    sFightData* data = unit ? unit->GetFightData() : nullptr;
    if (!data)
        return false;
    std::vector<CFightCondition*> conditions;
    unit->GetFightCondition(conditions);
    for (CFightCondition* condition : conditions)
        if (condition && !condition->IsComplete())
            return false;
    return ScreenKit::GetProp(PROP_FIGHT_SCORE) >= data->starScore[0];
}

void CUI_Fight_Daojv::ExTools(eOperationType operation)
{
    // Once the level is won, no tool is started or put away.
    if (LevelWon())
        return;
    CInputPlugin* input = Input();
    if (!input)
        return;
    // A second press (or a press while a swap is under way) puts the tool in use away.
    COperationBase* current = input->GetCurOperation();
    auto* swap = dynamic_cast<COperation_GameSwap*>(current);
    // A tool starts only from an idle swap with the input working. With tool A in use, pressing B
    // puts A away and does not start B; that takes a second press. No current operation at all
    // also ends here, as the cast gives null.
    if (!input->IsWorking() || !swap || swap->IsBusy())
    {
        CancelToolsUse();
        return;
    }
    input->ApplyOperation(operation);
    ShowWindow(kShield, nullptr, 0);
    // Clears the old hint; ClickOperationTool adds the new one after this returns.
    RemoveUseHint();
}

void CUI_Fight_Daojv::ShowUseHint(eng::Widget* button)
{
    RemoveUseHint();
    eng::Widget* icon = ScreenKit::Find(button, "Bt_icon");
    if (!button || !icon)
        return;
    m_pUseHint = ScreenKit::AddArmature(button, kHintName, icon->GetPosition(), -1);
    if (m_pUseHint)
        m_pUseHint->Play("play");
}

// The pointer is reset along with the node, because ClickOperationTool reads null as no hint
// shown. Repeated calls do nothing.
void CUI_Fight_Daojv::RemoveUseHint()
{
    if (m_pUseHint)
    {
        m_pUseHint->RemoveFromParent(true);
        m_pUseHint = nullptr;
    }
}

// Goes back to the ordinary game operation. The shield, hint and chooser are cleared even when the
// input plugin is gone.
void CUI_Fight_Daojv::CancelToolsUse()
{
    if (CInputPlugin* input = Input())
        input->ApplyOperation(eOperation_Game);
    HideWindow(kShield);
    RemoveUseHint();
    HideChooser();
}

void CUI_Fight_Daojv::HideChooser()
{
    if (eng::Widget* chooser = GetNode("CroodPlan_ZheDang"))
    {
        chooser->SetVisible(false);
        chooser->SetTouchEnabled(false);
    }
    // Which of the three backgrounds was shown is not remembered, so all are hidden.
    for (const char* name : {"Img_RightBg", "Img_Left", "Img_Bg"})
        SetVisible(GetNode(name), false);
}

void CUI_Fight_Daojv::OnClickJiaWuBu()
{
    if (BuyWhenLacking(kAddStepsGoods) || LevelWon())
        return;
    IContainer* store = ScreenKit::Container(CONTAINER_TOOL_STORE);
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    ISL_Player* player = ScreenKit::Player();
    // All three are needed before a unit is taken, so that none is spent without a player to
    // receive the steps.
    if (!store || !bag || !player)
        return;
    // Takes one unit, from the tool store first and from the bag only if the store has none to
    // give. When both refuse, no steps are added.
    if (!store->RemoveGoods(kAddStepsGoods, 1) && !bag->RemoveGoods(kAddStepsGoods, 1))
        return;
    player->AddNumProp(PROP_STEPS_LIMIT, kStepsAdded, true);
    UpdateToolsNum(GetNode("Bt_jiawubu"), kAddStepsGoods);
    // This tool starts no input operation, so its use is recorded here directly.
    ScreenKit::RecordAchieve(ACHIEVE_USE_TOOL);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("LevelToolsUse", "bushuzengjia",
                      ScreenKit::Format("level%d", ScreenKit::RunningWayPoint()));
}

// Opens the direction chooser at the cell of the message and keeps the callback for OnChoose; a
// newer message replaces an older callback.
void CUI_Fight_Daojv::OnReceiveMsg(const sToolsBuffMsg& msg)
{
    m_buffChoice = msg.callback;
    if (auto* select = dynamic_cast<eng::ImageView*>(GetNode("Img_Select")))
        if (msg.value >= 1 && msg.value <= 6)
            select->LoadTexture(kPiecePictures[msg.value - 1]);
    // Columns run from 0 to 8; the two edge columns have their own backgrounds to go with the
    // shifted bubble.
    const char* background = msg.cell.x == 0                   ? "Img_Left"
                             : msg.cell.x == kBoardColumns - 1 ? "Img_RightBg"
                                                               : "Img_Bg";
    SetVisible(GetNode(background), true);
    // The bubble stands above the cell, pushed inwards at the board's edges.
    if (eng::Widget* panel = GetNode("Panel_Choose"))
        if (eng::Node* parent = panel->GetParent())
        {
            CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
            eng::Node* layer = pieces ? pieces->GetLayer() : nullptr;
            // The cell's place is taken from the piece layer's space to world space and then into
            // the panel's parent, where SetPosition expects it.
            eng::Vec2 at = CCoordTransform::getInstance()->CoordToScreen(msg.cell);
            if (layer)
                at = layer->ConvertToWorldSpace(at);
            at = parent->ConvertToNodeSpace(at);
            // In column 8 a cell at x 600 puts the panel at 460; in column 0 a cell at x 40 puts
            // it at 180.
            const float shift = msg.cell.x == 0 ? 140.0f : msg.cell.x == kBoardColumns - 1 ? -140.0f : 0.0f;
            panel->SetPosition({at.x + shift, at.y + 40.0f});
        }
    if (eng::Widget* chooser = GetNode("CroodPlan_ZheDang"))
    {
        chooser->SetVisible(true);
        chooser->SetTouchEnabled(true);
    }
}

void CUI_Fight_Daojv::OnChoose(int kind)
{
    HideChooser();
    std::function<void(int)> choice;
    // The callback is moved out before the call, so each one is answered at most once and may
    // itself lead to a new message without that being wiped afterwards.
    choice.swap(m_buffChoice);
    if (choice)
        choice(kind);
}

// Calls that change nothing return at once, so loading, showing, freeing and destruction can each
// call it without doubling a subscription.
void CUI_Fight_Daojv::Listen(bool on)
{
    if (on == m_bListening)
        return;
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (!events)
    {
        // Without an event engine the flag stays false, so the next Listen(true), for instance on
        // showing, tries again.
        m_bListening = false;
        return;
    }
    // The sink base may lie at another address than the object; subscribing and unsubscribing must
    // pass the same pointer.
    auto* sink = static_cast<IEventExecuteSink*>(this);
    // One list serves both directions, so whatever is subscribed is also unsubscribed; a new event
    // needs just a new row.
    struct
    {
        unsigned short id;
        unsigned char src;
        const char* description;
    } const subscriptions[] = {{EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, "关注玩家背包发生变化"},
                               {EVENT_FIGHT_TOOL_USED, EVENT_SRC_FIGHT, "关注道具使用完毕"},
                               {EVENT_FIGHT_INPUT_OPEN, EVENT_SRC_FIGHT, "关注输入开启"},
                               {EVENT_FIGHT_INPUT_CLOSE, EVENT_SRC_FIGHT, "关注输入关闭"},
                               {EVENT_UI_GUIDE_CLICK_SHOW, EVENT_SRC_UI, "关注引导指向"}};
    for (const auto& s : subscriptions)
    {
        if (on)
            events->Subscibe(sink, s.id, s.src, 0, s.description);
        else
            events->UnSubscibe(sink, s.id, s.src, 0);
    }
    m_bListening = on;
}

// Registers under its own name but loads the base bar's layout.
CUI_Fight_DaojvPK::CUI_Fight_DaojvPK() : CUI_Fight_Daojv(kName, std::string(CUI_Fight_Daojv::kName) + ".json")
{
}

bool CUI_Fight_DaojvPK::OnShowEnd(void*, int)
{
    // These two tools are not offered here. RefreshButtons changes only parts inside a button, so
    // both stay hidden, and OnNewGuidCallback passes over hidden buttons.
    SetVisible(GetNode("Bt_jiawubu"), false);
    SetVisible(GetNode("Bt_jiacheng"), false);
    return true;
}
