/*
 * Drives a turn-based score race between the player and an AI rival on one board. Init adds the
 * plugins and gives the PK part its round count and target score; Launch shows the start window,
 * whose callback runs the base launch. From then on OnLoopEnd reads both scores from the PK part
 * and either hands the next move to the input or AI plugin or picks an ending. An ending sets
 * m_bEnded, plays an armature and then opens the win or loss window. OnPreLoad hangs the battle's
 * windows on layers under the root node, and Release detaches them before the base class releases.
 */
#include "modes/CFightUnit_Pk.h"

#include "board/CBoardLoader.h"
#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "config/FightData.h"
#include "core/CArmatureAction.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/widget/Panel.h"
#include "modes/CAiPlugin_Pk.h"
#include "platform/CPlatformSystem.h"
#include "platform/IOssEngine.h"
#include "player/CEntitySystem.h"
#include "player/IAchieve.h"
#include "player/IAchievePart.h"
#include "player/IPkPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CEliminatePlugin.h"
#include "rules/CFillPlugin.h"
#include "rules/CInputPlugin_Swap.h"
#include "ui/fight/CUI_Fight_PkHead.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/WindowCallback.h"

#include <string>
#include <utility>
#include <vector>

namespace
{

// Indexed like m_layers, so it needs one entry for each layer below eLayer_Count. The gaps are
// used by InitBackGroundElement, which puts its own layers at 3, 4 and 8: the layer at 7 lies
// above the grid but under the effects, and those from 9 up lie above both.
constexpr int kLayerZ[] = {2, 7, 9, 10, 11};
constexpr int kPkAdType = 5;

// The same files the level mode unloads when its fight goes.
const char* const kUnloadedArmatures[] = {"UI_xiaochu_hong.ExportJson",
                                          "UI_xiaochu_huang.ExportJson",
                                          "UI_xiaochu_kafei.ExportJson",
                                          "UI_xiaochu_lan.ExportJson",
                                          "UI_xiaochu_lv.ExportJson",
                                          "UI_xiaochu_zi.ExportJson",
                                          "UI_xiaochu_jiangluosan.ExportJson",
                                          "UI_xiaochu_binggan.ExportJson",
                                          "NewGuid_ShouShi.ExportJson",
                                          "UI_xiaochu_hengxiao2.ExportJson",
                                          "UI_xiaochu_zongxiao2.ExportJson",
                                          "specialgems.ExportJson",
                                          "UI_xiaochu_baozhaxiao.ExportJson",
                                          "UI_xiaochu_tesu.ExportJson",
                                          "UI_xiaochu_bingkua.ExportJson",
                                          "UI_xiaochu_suo.ExportJson",
                                          "specialgemsEliminate.ExportJson",
                                          "UI_xiaochu_tesu2.ExportJson",
                                          "UI_xiaochu_xialuodian.ExportJson",
                                          "UI_xiaochu_jinbiqu.ExportJson",
                                          "UI_xiaochu_chuansong_up.ExportJson",
                                          "UI_xiaochu_chuansong_down.ExportJson",
                                          "UI_daoju_shiyongtishi.ExportJson",
                                          "UI_Fight_Fail_Xiaowanzi.ExportJson",
                                          "UI_Fight_Success_Xiaowanzi.ExportJson",
                                          "UI_Fight_Success_Stars.ExportJson",
                                          "UI_Main_Key.ExportJson",
                                          "youxi_guankamubiao.ExportJson",
                                          "UI_Fight_ReadyGo.ExportJson"};

// Has to list each window that OnPreLoad loads or gives a father. One left out would keep pointing
// at a layer node after Release.
const char* const kFightWindows[] = {
    "UI_Fight_PkHead",    "UI_Fight_DaojvPK",        "UI_Fight_PkStartTarget", "UI_Fight_PassLevel",
    "UI_Fight_Fail",      "UI_Fight_Chongpai",       "UI_Fight_Revive",        "UI_Fight_PkTimeOut",
    "UI_Fight_BuySkills", "UI_Fight_ElementZhedang", "UI_Fight_UIZhedang",     "UI_Fight_PkWin",
    "UI_Fight_PkLoss"};

// Gives null when any link of the chain is missing, so callers test the result instead of the
// client and entity system.
ISL_Player* MainPlayer()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

// Null both when there is no player and when the part does not implement IPkPart.
IPkPart* PkPart()
{
    ISL_Player* player = MainPlayer();
    return player ? dynamic_cast<IPkPart*>(player->GetPart(PLAYER_PART_PK)) : nullptr;
}

CUIBase* Window(const char* name)
{
    return CUIMgr::getInstance()->GetWnd(name);
}

CUI_Fight_PkHead* Head()
{
    return dynamic_cast<CUI_Fight_PkHead*>(Window(CUI_Fight_PkHead::kName));
}

void PlayEffect(const char* name)
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect(name, false);
}

// Picks the counter that Init raises for this stake. Stakes 1 to 3 have their own; 0 and any
// unexpected value share PROP_PK_PLAYED_0.
int PlayedPropOf(int stake)
{
    switch (stake)
    {
    case 1:
        return PROP_PK_PLAYED_1;
    case 2:
        return PROP_PK_PLAYED_2;
    case 3:
        return PROP_PK_PLAYED_3;
    default:
        return PROP_PK_PLAYED_0;
    }
}

} // namespace

// The layers are created at once, while sheets and windows are handed to the layout as separate
// loading steps. Those steps capture plain node pointers, so the root node has to keep the layers
// alive until they have run.
void CFightUnit_Pk::OnPreLoad(CFightLayout* layout)
{
    if (!m_pRootNode)
        return;
    for (int i = 0; i < eLayer_Count; ++i)
    {
        eng::Ptr<eng::Node> node;
        if (i == eLayer_Mask)
        {
            // Swallows every touch (and does nothing with it) while a pop-up of the battle is up.
            eng::Ptr<eng::Panel> mask = eng::Panel::Create();
            mask->SetContentSize(eng::Director::Get().GetWinSize());
            mask->SetBackgroundColor({0, 0, 0});
            mask->SetBackgroundOpacity(100);
            mask->SetTouchEnabled(true);
            mask->SetSwallowTouches(true);
            mask->SetVisible(false);
            node = mask;
        }
        else
            node = eng::Node::Create();
        // The root node's child list keeps the layer alive once the local Ptr goes out of scope;
        // m_layers only borrows the pointer.
        m_pRootNode->AddChild(node.Get(), kLayerZ[i]);
        m_layers[i] = node.Get();
    }
    if (!layout)
        return;
    for (const char* sheet :
         {"TeXiao_Baozha02", "TeXiao_Baozha03", "TeXiao_fuben_liheguangxiao0", "TeXiao_Baozha"})
        layout->PreLoadPlist(sheet);
    layout->PreLoadLogic([] { (void)eng::SpriteFrameCache::Get().AddSheet("board.plist"); });
    eng::Node* head = m_layers[eLayer_Head];
    eng::Node* tools = m_layers[eLayer_Tools];
    // These three are the windows Launch shows, so their widgets are loaded here in advance. The
    // other windows, in the next step, are only told which layer they belong to.
    layout->PreLoadLogic(
        [head, tools]
        {
            if (CUIBase* w = Window("UI_Fight_PkHead"))
                w->LoadWiget(head, 0);
            if (CUIBase* w = Window("UI_Fight_DaojvPK"))
                w->LoadWiget(tools, 0);
            if (CUIBase* w = Window("UI_Fight_PkStartTarget"))
                w->LoadWiget(tools, 10);
        });
    eng::Node* mask = m_layers[eLayer_Mask];
    eng::Node* zhedang = m_layers[eLayer_Zhedang];
    eng::Node* uiZhedang = m_layers[eLayer_UIZhedang];
    layout->PreLoadLogic(
        [tools, mask, zhedang, uiZhedang]
        {
            const std::pair<const char*, eng::Node*> fathers[] = {{"UI_Fight_PassLevel", tools},
                                                                  {"UI_Fight_Fail", tools},
                                                                  {"UI_Fight_Chongpai", tools},
                                                                  {"UI_Fight_Revive", mask},
                                                                  {"UI_Fight_PkTimeOut", mask},
                                                                  {"UI_Fight_BuySkills", tools},
                                                                  {"UI_Fight_ElementZhedang", zhedang},
                                                                  {"UI_Fight_UIZhedang", uiZhedang},
                                                                  {"UI_Fight_PkWin", mask},
                                                                  {"UI_Fight_PkLoss", mask}};
            for (const auto& entry : fathers)
                if (CUIBase* w = Window(entry.first))
                    w->SetFather(entry.second, 0);
        });
}

// Builds the board's managers and fills the background cells. It returns false, with nothing
// created, when the root node or the fight data is missing.
bool CFightUnit_Pk::InitBackGroundElement()
{
    if (!m_pRootNode || !m_pFightData)
        return false;
    // Columns come first and rows second; all four managers are created with this same size.
    const sCoord size{m_pFightData->columns, m_pFightData->rows};
    const std::pair<const char*, int> kLayers[] = {{"BGEMgr", 3}, {"GridEMgr", 4}, {"EffectMgr", 8}};
    for (const auto& entry : kLayers)
    {
        eng::Ptr<eng::Node> layer = eng::Node::Create();
        m_pRootNode->AddChild(layer, entry.second);
        CElementMgr* mgr = CElementMgr::GetElementMgr(entry.first);
        mgr->Create(size);
        mgr->SetLayer(layer);
    }
    // This manager gets the board size but no layer of its own.
    CElementMgr::GetElementMgr("TransferMgr")->Create(size);

    CElementMgr* cells = CElementMgr::GetElementMgr("BGEMgr");
    // Loading has to come before the loop below, which then overrides the add-effect and balloon
    // flags on the loaded cells. Run the other way round, the loop would miss whatever the loader
    // sets.
    CBoardLoader::LoadBackground(*m_pFightData, cells, true);
    // The PK board has birth points only: no add-effect cells, no balloon exits.
    std::vector<int> ids;
    cells->GetAllNode(ids);
    for (int id : ids)
        if (auto* cell = dynamic_cast<CMapElement*>(cells->GetNode(id)))
        {
            cell->SetAddEeffect(false);
            cell->SetBollonnReach(false);
        }
    return true;
}

// When the base Init fails, nothing here happens: no plugins are added, the PK part is not reset
// and the battle is not counted as played.
bool CFightUnit_Pk::Init()
{
    if (!CFightUnit::Init())
        return false;
    AddPlugin(new CEliminatePlugin_PK());
    AddPlugin(new CFillPluginDropPk());
    AddPlugin(new CInputPlugin_Swap());
    AddPlugin(new CAiPlugin_Pk());
    if (IPkPart* pk = PkPart())
    {
        pk->InitPk();
        // The level's step count serves as the number of rounds, and its first star score as the
        // score to reach. Both fall back to 0 without fight data.
        pk->SetRoundCount(m_pFightData ? m_pFightData->steps : 0);
        pk->SetTargetScore(m_pFightData ? m_pFightData->starScore[0] : 0);
    }
    // Refreshed after the PK part is set up, so the head window draws this battle's values and not
    // those of the one before.
    if (CUI_Fight_PkHead* head = Head())
        head->UpdataUI();
    // Counted on entry, not at the end, so a battle that is left halfway still adds 1 to the
    // counter of its stake.
    if (ISL_Player* player = MainPlayer())
        player->AddNumProp(PlayedPropOf(player->GetNumProp(PROP_PK_STAKE)), 1, true);
    return true;
}

void CFightUnit_Pk::Launch()
{
    if (CUIBase* w = Window("UI_Fight_PkHead"))
        w->Show(nullptr, 0);
    if (CUIBase* w = Window("UI_Fight_DaojvPK"))
        w->Show(nullptr, 0);
    // Without the start window the battle never starts, as intended: nothing to open it.
    if (CUIBase* target = Window("UI_Fight_PkStartTarget"))
    {
        // The base Launch waits for the start window's callback, whatever result it passes. The
        // lambda holds this, so the unit must still exist when the window calls back.
        sWndCallback callback{[this](int) { CFightUnit::Launch(); }};
        target->Show(&callback, sizeof(callback));
    }
    // Recorded as soon as Launch runs, without waiting for the start window to close.
    if (ISL_Player* player = MainPlayer())
        if (auto* tasks = dynamic_cast<IAchievePart*>(player->GetPart(PLAYER_PART_ACHIEVE)))
            tasks->RecordAchieve(ACHIEVE_PK_START, 1, 0, 0);
    CPlatformSystem* platform = GetPlatformSystem();
    if (IOssEngine* oss = platform ? platform->GetOssEngine() : nullptr)
        oss->PlayAd(static_cast<eADType>(kPkAdType), 1);
}

// Decides after each loop whether the battle ends or who moves next. The tests run in a fixed
// order: target reached by the rival, target reached by the player, rounds used up, and only then
// the next turn.
void CFightUnit_Pk::OnLoopEnd()
{
    IPkPart* pk = PkPart();
    // Once PlayEnding has set m_bEnded, later loops must not start a second ending or another
    // turn.
    if (!pk || m_bEnded)
        return;
    // The rival is tested first, so a loop that leaves both at the target is a loss: with a target
    // of 1000, rival 1000 and player 1200 goes to OnPlayFail.
    if (pk->GetEnemyScore() >= pk->GetTargetScore())
    {
        OnPlayFail();
        return;
    }
    if (pk->GetPlayerScore() >= pk->GetTargetScore())
    {
        OnPlaySuccess();
        return;
    }
    // Reached only while both are below the target. False ends the battle on points, and a draw
    // goes to the player: 800 against 800 is a success. The camp and combo state are read after
    // this call, so keep it ahead of them.
    if (!pk->ExNextStep())
    {
        if (pk->GetEnemyScore() > pk->GetPlayerScore())
            OnPlayFail();
        else
            OnPlaySuccess();
        return;
    }
    CUI_Fight_PkHead* head = Head();
    if (!head)
        return;
    head->UpdataUI();
    head->UpdataTips();
    const int camp = pk->GetCurCamp();
    const bool selfTurn = camp == 1;
    // The Turn animation does not simply follow the camp. With camp 1, self gets Turn if
    // IsLastCombo is true and Wait if it is false; with camp 2 it is the reverse. The rival's
    // portrait always gets the opposite one.
    const bool selfHappy = pk->IsLastCombo() ? selfTurn : !selfTurn;
    if (camp == 1 || camp == 2)
    {
        head->PlayAction_Self(selfHappy ? ePkAction_Turn : ePkAction_Wait);
        head->PlayAction_Arim(selfHappy ? ePkAction_Wait : ePkAction_Turn);
    }
    // Camp 1 gives the move to the player's input; any other value goes to the AI, even one for
    // which the portraits were left unchanged.
    LaunchPlugin(camp == 1 ? ePlugin_Input : ePlugin_Ai, eNext_Plugin);
}

// Shared by both endings: plays the named armature over the board and calls `then` once its "play"
// movement is over.
void CFightUnit_Pk::PlayEnding(const char* armatureName, void (CFightUnit_Pk::*then)())
{
    // Set before anything else, so that OnLoopEnd is already blocked while the armature plays.
    m_bEnded = true;
    PlayEffect("Popout");
    (void)eng::ArmatureRegistry::Get().AddFile(std::string(armatureName) + ".ExportJson");
    eng::Ptr<eng::Armature> armature = eng::Armature::Create(armatureName);
    IClientGlobal* client = GetClientGlobal();
    ITrusteeshipEngine* trust = client ? client->GetTrusteeshipEngine() : nullptr;
    // Without the armature, the root node or the action engine there is nothing to wait for, so
    // the result window opens at once and the battle can still finish.
    if (!armature || !m_pRootNode || !trust)
    {
        (this->*then)();
        return;
    }
    const eng::Size win = eng::Director::Get().GetWinSize();
    // The child's position is relative to the root node, so the window centre is converted first.
    // In a 640 by 960 window with an unscaled root at (0, 100), the centre (320, 480) becomes
    // (320, 380).
    armature->SetPosition(m_pRootNode->ConvertToNodeSpace({win.width / 2, win.height / 2}));
    m_pRootNode->AddChild(armature.Get(), kEndingZ);
    trust->RunAutoAction(
        CArmatureAction::create(armature, "play", true), [this, then](void*) { (this->*then)(); }, nullptr);
}

// The portraits change only while the head window is visible, but the ending itself plays either
// way. OnPlayFail mirrors this with the two actions swapped.
void CFightUnit_Pk::OnPlaySuccess()
{
    if (CUI_Fight_PkHead* head = Head(); head && head->IsVisable())
    {
        head->PlayAction_Self(ePkAction_Win);
        head->PlayAction_Arim(ePkAction_Lose);
    }
    PlayEnding("fight_success", &CFightUnit_Pk::PlaySuccessCall);
}

// Called through PlayEnding, normally after the armature, but from inside OnPlaySuccess when there
// is no armature to play.
void CFightUnit_Pk::PlaySuccessCall()
{
    if (CUIBase* w = Window("UI_Fight_PkWin"))
        w->Show(nullptr, 0);
}

void CFightUnit_Pk::OnPlayFail()
{
    if (CUI_Fight_PkHead* head = Head(); head && head->IsVisable())
    {
        head->PlayAction_Self(ePkAction_Lose);
        head->PlayAction_Arim(ePkAction_Win);
    }
    PlayEnding("fight_feild", &CFightUnit_Pk::PlayFailCall);
}

void CFightUnit_Pk::PlayFailCall()
{
    if (CUIBase* w = Window("UI_Fight_PkLoss"))
        w->Show(nullptr, 0);
}

// The base Release comes last, so the windows have dropped their widgets and fathers before the
// layers under the root node go.
void CFightUnit_Pk::Release()
{
    // The layers the windows were given go with the unit; a later show must not build on them.
    for (const char* name : kFightWindows)
        if (CUIBase* w = Window(name))
        {
            w->FreeWiget();
            w->SetFather(nullptr, 0);
        }
    // Names here must match the file names used for loading, extension included.
    for (const char* file : kUnloadedArmatures)
        eng::ArmatureRegistry::Get().RemoveFile(file);
    CFightUnit::Release();
}
