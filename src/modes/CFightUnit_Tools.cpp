/*
 * Runs one tap-elimination stage by joining the rule plugins to the stage windows. OnPreLoad hangs
 * two layers under the root node and queues the sheets and windows, Init installs the gift reward
 * sink, the HUD's board callbacks and three plugins, and Launch shows the head window and starts
 * the music. From then on each plugin's callback launches its successor until the fill ends the
 * loop. The sink and the board callbacks are set through static calls, so Release has to clear
 * them as well as the windows and armatures.
 */
#include "modes/CFightUnit_Tools.h"

#include "board/CElementMgr.h"
#include "board/CGiftElement.h"
#include "core/CArmatureAction.h"
#include "core/CTySerial.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "platform/CPlatformSystem.h"
#include "platform/IOssEngine.h"
#include "player/CEntitySystem.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CEliminatePlugin_Piece.h"
#include "rules/CFillPlugin.h"
#include "rules/CInputPlugin_Click.h"
#include "rules/CPluginBase.h"
#include "rules/RulesCommon.h"
#include "ui/fight/CUI_Fight_FubenHead.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <string>

namespace
{

const char* const kWindows[] = {"UI_Fight_FubenHead",      "UI_Fight_FubenEnd",  "UI_Fight_FubenTimeOut",
                                "UI_Fight_ElementZhedang", "UI_Fight_UIZhedang", "UI_Fight_FubenLast",
                                "UI_Fight_FubenFail"};

// Each colour is spliced into one plain and three levelled armature names in Release, 5 x (1 + 3)
// = 20 files.
const char* const kColourNames[] = {"hong", "huang", "kafei", "lan", "lv"};

const char* const kOtherArmatures[] = {"fuben_jiesuanlihe.ExportJson", "UI_Fight_Fail_Xiaowanzi.ExportJson",
                                       "fuben_combo.ExportJson", "TeXiao_fuben_liheguangxiao.ExportJson",
                                       "UI_Fuben_TimeEnd.ExportJson"};

CUIBase* Window(const char* name)
{
    return CUIMgr::getInstance()->GetWnd(name);
}

// Null as soon as one link from client to pack part is missing, so callers must check the result.
IContainer* StageGifts()
{
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
    return pack ? pack->GetContainer(CONTAINER_FUBEN_GIFTS) : nullptr;
}

// Gift pieces of the board in id order.
std::vector<CGiftElement*> BoardGifts()
{
    std::vector<CGiftElement*> gifts;
    CElementMgr* mgr = rules::PieceMgr();
    std::vector<int> ids;
    if (mgr)
        mgr->GetAllNode(ids);
    // Without a manager ids stays empty, so the null pointer is never dereferenced here.
    for (int id : ids)
        if (CElement* e = mgr->GetNode(id); e && e->GetClass() == eElementClass_Gift)
            if (auto* gift = dynamic_cast<CGiftElement*>(e))
                gifts.push_back(gift);
    return gifts;
}

// The callbacks capture no board state: each one looks the gifts up again when called and so sees
// the pieces present at that moment.
sFubenBoard MakeBoard()
{
    sFubenBoard board;
    board.countGifts = [](int& g1, int& g2, int& g3)
    {
        // The outputs are reset first because the loop only adds. Gifts of levels 1, 3 and 3 give
        // 1, 0, 2; a level outside 1 to 3 is not counted.
        g1 = g2 = g3 = 0;
        for (CGiftElement* gift : BoardGifts())
        {
            const int level = gift->GetRewardLevel();
            g1 += level == 1 ? 1 : 0;
            g2 += level == 2 ? 1 : 0;
            g3 += level == 3 ? 1 : 0;
        }
    };
    board.playGiftsOut = [](std::function<void()> done)
    {
        CTySerial* serial = CTySerial::create();
        for (CGiftElement* gift : BoardGifts())
            if (CTyAction* action = rules::MakeMovementAction(gift->GetAmatureNode(), "xiaoshi", false))
                serial->PushBack(action);
        // done is copied into the completion callback, which may run after this function has
        // returned. The serial is run even when no gift gave an action, since done is reached only
        // through it.
        rules::RunAuto(serial,
                       [done](void*)
                       {
                           // Calling an empty std::function would throw, so a caller may pass
                           // none.
                           if (done)
                               done();
                       });
    };
    board.takeGifts = [](std::vector<sFubenTakenGift>& taken)
    {
        for (CGiftElement* gift : BoardGifts())
        {
            // Reward id and position are read before Destroy. The loop walks its own list of
            // gifts, not the manager's, and appends to taken without clearing it.
            taken.push_back({gift->GetRewardId(), rules::CellCentre(gift->GetCoord())});
            gift->Destroy();
        }
    };
    board.cellCentre = [](int x, int y) { return rules::CellCentre(sCoord{x, y}); };
    board.effectLayer = [] { return rules::EffectLayer(); };
    return board;
}

} // namespace

void CFightUnit_Tools::OnPreLoad(CFightLayout* layout)
{
    if (!m_pRootNode)
        return;
    eng::Ptr<eng::Node> head = eng::Node::Create();
    eng::Ptr<eng::Node> windows = eng::Node::Create();
    m_pRootNode->AddChild(head.Get(), 7);
    m_pRootNode->AddChild(windows.Get(), 10);
    // The members are plain pointers; the root node keeps the layers alive after the local
    // references end.
    m_pHeadLayer = head.Get();
    m_pWindowLayer = windows.Get();
    // The layers exist even without a layout; only the queued loading steps are skipped.
    if (!layout)
        return;
    for (const char* sheet : {"TeXiao_Baozha02", "TeXiao_Baozha03", "TeXiao_fuben_liheguangxiao0",
                              "TeXiao_Baozha", "TeXiao_lihe_baozha"})
        layout->PreLoadPlist(sheet);
    layout->PreLoadLogic([] { (void)eng::SpriteFrameCache::Get().AddSheet("board.plist"); });
    // The step captures the node pointer instead of this, so the layer must still exist when the
    // step runs.
    eng::Node* headLayer = m_pHeadLayer;
    layout->PreLoadLogic(
        [headLayer]
        {
            if (CUIBase* w = Window("UI_Fight_FubenHead"))
                w->LoadWiget(headLayer, 0);
        });
    eng::Node* windowLayer = m_pWindowLayer;
    layout->PreLoadLogic(
        [windowLayer]
        {
            // Unlike the head window, these four are only given their parent here; LoadWiget is
            // not called for them.
            for (const char* name :
                 {"UI_Fight_FubenEnd", "UI_Fight_FubenTimeOut", "UI_Fight_FubenLast", "UI_Fight_FubenFail"})
                if (CUIBase* w = Window(name))
                    w->SetFather(windowLayer, 0);
        });
    layout->PreLoadLogic(
        []
        {
            if (CPlatformSystem* platform = GetPlatformSystem())
                if (IOssEngine* oss = platform->GetOssEngine())
                    oss->PlayAd(eADType_Interstitial, 1);
        });
}

bool CFightUnit_Tools::Init()
{
    // When the base fails, no sink, board callback or plugin has been installed yet.
    if (!CFightUnit::Init())
        return false;
    AddStagePlugins();
    return true;
}

void CFightUnit_Tools::AddStagePlugins()
{
    CGiftElement::SetRewardSink(
        [](int goodsId, int amount)
        {
            // The container is looked up for each reward, not when the sink is set; without one
            // the goods are dropped.
            if (IContainer* gifts = StageGifts())
                gifts->AddGoods(goodsId, amount);
        });
    CUI_Fight_FubenHead::SetBoard(MakeBoard());
    AddPlugin(new CEliminatePlugin_Piece());
    AddPlugin(new CFillPluginLocal());
    AddPlugin(new CInputPlugin_Click());
}

void CFightUnit_Tools::Launch()
{
    if (CUIBase* w = Window("UI_Fight_FubenHead"))
        w->Show(nullptr, 0);
    CFightUnit::Launch();
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayMusic("fightmusic", true);
}

// The result flag is ignored: a plugin that reports false still moves the chain on. Types outside
// the three cases launch nothing.
void CFightUnit_Tools::OnPluginCallBack(bool, CPluginBase* plugin)
{
    if (!plugin)
        return;
    switch (plugin->eGetType())
    {
    case ePlugin_Input:
        LaunchPlugin(ePlugin_Eliminate, eNext_Plugin);
        break;
    case ePlugin_Eliminate:
        LaunchPlugin(ePlugin_Fill, eNext_Plugin);
        break;
    case ePlugin_Fill:
        OnLoopEnd();
        break;
    default:
        break;
    }
}

void CFightUnit_Tools::OnInputCallBack(bool result, CPluginBase* plugin)
{
    // Input reports through its own callback; forwarding it keeps the whole chain in one switch.
    OnPluginCallBack(result, plugin);
}

void CFightUnit_Tools::OnLoopEnd()
{
    CFightUnit::OnLoopEnd();
}

void CFightUnit_Tools::Release()
{
    // The layers the windows were given go with the unit; a later show must not build on them.
    for (const char* name : kWindows)
        if (CUIBase* w = Window(name))
        {
            // Done ahead of the base Release, and for all the windows in the list, including two
            // that OnPreLoad never gave a layer.
            w->FreeWiget();
            w->SetFather(nullptr, 0);
        }
    eng::ArmatureRegistry& armatures = eng::ArmatureRegistry::Get();
    for (const char* colour : kColourNames)
    {
        // For "hong" this removes UI_dianji_hong.ExportJson, then UI_dianji_libao_hong1.ExportJson
        // to UI_dianji_libao_hong3.ExportJson.
        armatures.RemoveFile(std::string("UI_dianji_") + colour + ".ExportJson");
        for (int level = 1; level <= 3; ++level)
            armatures.RemoveFile(std::string("UI_dianji_libao_") + colour + std::to_string(level) +
                                 ".ExportJson");
    }
    for (const char* file : kOtherArmatures)
        armatures.RemoveFile(file);
    // Both hooks are set outside this object and would outlast it, so they are replaced with empty
    // ones before the base Release.
    CGiftElement::SetRewardSink({});
    CUI_Fight_FubenHead::SetBoard({});
    CFightUnit::Release();
}
