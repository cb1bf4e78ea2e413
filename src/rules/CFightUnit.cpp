/*
 * Runs one board as a chain of plugins that launch each other through callbacks. Create stores the
 * node and data and resets the host's counters, Init builds the scene and the cell transform from
 * the layout, and Launch starts the input plugin. Each finished plugin then comes back through
 * OnPluginCallBack or OnInputCallBack, which choose the next one, until an elimination without
 * result leads to OnLoopEnd and back to input. The element managers live in a static registry
 * rather than in the unit, so Release has to clear them explicitly.
 */
#include "rules/CFightUnit.h"

#include "engine/scene/Director.h"

#include "board/BoardServices.h"
#include "board/CBoardLoader.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CRecycle.h"
#include "config/FightData.h"
#include "core/EventDefine.h"
#include "engine/anim/Armature.h"
#include "engine/widget/LayoutReader.h"
#include "rules/CBuffFactory.h"
#include "rules/CFightCondition.h"
#include "rules/CPluginBase.h"
#include "rules/IFightHost.h"
#include "rules/RulesCommon.h"

bool CFightUnit::Create(eng::Node* node, sFightData* fightData)
{
    if (!node || !fightData)
        return false;
    m_pRootNode = node;
    m_pFightData = fightData;
    InstallBuffFactory();
    // Without a host the counters are skipped and Create still succeeds.
    if (IFightHost* host = GetFightHost())
    {
        host->SetNumProp(IFightHost::eProp_StepsUsed, 0, true);
        host->SetNumProp(IFightHost::eProp_StepsLimit, fightData->steps, true);
        host->SetNumProp(IFightHost::eProp_FightScore, 0, true);
    }
    // Called after the fight data is stored, so an override can read its targets from there.
    FillCondition();
    return true;
}

bool CFightUnit::Init()
{
    if (!m_pRootNode || !m_pFightData)
        return false;
    if (!m_pFightData->LoadConfig()) // read once; the layout has usually done it already
        return false;
    eng::Ptr<eng::Widget> layout = eng::LoadLayout(m_pFightData->sceneFile);
    if (!layout)
        return false;
    if (eng::Widget* glow = eng::FindWidget(layout, "Panel_Guang"))
    {
        // The glowing frame is decoration: without the panel or the armature, Init simply goes on.
        if (eng::Ptr<eng::Armature> frame = board::MakeArmature("TeXiao_fubenbiankuang"))
        {
            const eng::Size size = glow->GetContentSize();
            frame->SetPosition(size.width / 2, size.height / 2);
            glow->AddChild(frame);
            frame->Play("play");
        }
    }
    m_pRootNode->AddChild(layout, 0);
    // The unit's node is a plain node without a size: lay the screen out against the visible
    // area it fills, or percent rules would shrink it to nothing.
    if (m_pRootNode->GetContentSize() == eng::Size())
        m_pRootNode->SetContentSize(eng::Director::Get().GetVisibleSize());
    // Has to run before the plane is read, since the board's position and cell size below come
    // from the laid-out widgets.
    layout->DoLayout();

    eng::Widget* panel = eng::FindWidget(m_pRootNode, "Panel_2");
    eng::Widget* plane = panel ? eng::FindWidget(panel, "CroodPlan") : nullptr;
    // Columns and rows are divisors below, so zero must not get past this point.
    if (!plane || m_pFightData->columns <= 0 || m_pFightData->rows <= 0)
        return false;
    // The plane's bottom-centre point, in the root node's space (the layers live there).
    eng::Vec2 position = plane->GetPosition();
    // The plane's position is relative to its own parent, so it goes through world space to reach
    // the root's.
    if (eng::Node* parent = plane->GetParent())
        position = m_pRootNode->ConvertToNodeSpace(parent->ConvertToWorldSpace(position));
    const eng::Size size = plane->GetContentSize();
    // Left edge, bottom edge, cell width and cell height, each cut to whole units. A plane 640
    // wide at x 320 with 9 columns starts at 0 and has cells 71 wide.
    CCoordTransform::getInstance()->Init(
        static_cast<int>(position.x - size.width * 0.5f), static_cast<int>(position.y),
        static_cast<int>(size.width / static_cast<float>(m_pFightData->columns)),
        static_cast<int>(size.height / static_cast<float>(m_pFightData->rows)));
    return InitBackGroundElement();
}

bool CFightUnit::InitBackGroundElement()
{
    if (!m_pRootNode || !m_pFightData)
        return false;
    const sCoord size{m_pFightData->columns, m_pFightData->rows};
    struct
    {
        const char* name;
        int z;
    } const kLayers[] = {{"BGEMgr", 3}, {"GridEMgr", 4}, {"EffectMgr", 8}, {"commonTips", 13}};
    for (const auto& entry : kLayers)
    {
        eng::Ptr<eng::Node> layer = eng::Node::Create();
        m_pRootNode->AddChild(layer, entry.z);
        CElementMgr* mgr = CElementMgr::GetElementMgr(entry.name);
        mgr->Create(size);
        mgr->SetLayer(layer);
    }
    CElementMgr* gates = CElementMgr::GetElementMgr("TransferMgr");
    gates->Create(size);
    eng::Ptr<eng::Node> gateLayer = eng::Node::Create();
    // Draws the gates above the grid elements (4) and below the effects (8).
    m_pRootNode->AddChild(gateLayer, 6);
    gates->SetLayer(gateLayer);

    // The cells of the board layer, flagged by their codes; looks once every cell exists.
    CBoardLoader::LoadBackground(*m_pFightData, CElementMgr::GetElementMgr("BGEMgr"));
    return true;
}

void CFightUnit::Release()
{
    // Taken by reference so that the slot itself becomes null and GetPlugin no longer hands out a
    // released plugin during the rest of the teardown.
    for (CPluginBase*& plugin : m_plugins)
    {
        if (plugin)
            plugin->Release();
        plugin = nullptr;
    }
    for (CFightCondition* condition : m_conditions)
        condition->Release();
    m_conditions.clear();
    CElementMgr::ClearAllMgr();
    CRecycle::ClearAllRecycle();
    // No member may be touched after this, by the unit or its caller.
    delete this;
}

void CFightUnit::Launch()
{
    LaunchPlugin(ePlugin_Input, eNext_Plugin);
}

CElementMgr* CFightUnit::GetElementMgr(std::string name)
{
    return CElementMgr::GetElementMgr(name);
}

sFightData* CFightUnit::GetFightData()
{
    return m_pFightData;
}

void CFightUnit::GetFightCondition(std::vector<CFightCondition*>& out)
{
    // The pointers are only lent: Release ends the conditions along with the unit.
    out.insert(out.end(), m_conditions.begin(), m_conditions.end());
}

void CFightUnit::FillCondition() {}

void CFightUnit::OnPreLoad(CFightLayout*) {}

void CFightUnit::OnPluginCallBack(bool result, CPluginBase* plugin)
{
    if (!plugin)
        return;
    switch (plugin->eGetType())
    {
    case ePlugin_Input:
    case ePlugin_Ai:
        // The elimination after a move reports to OnInputCallBack; the ones launched after a fill
        // report here, where their result decides whether the loop goes on.
        LaunchPlugin(ePlugin_Eliminate, eNext_Input);
        break;
    case ePlugin_Eliminate:
        if (!result)
        {
            OnLoopEnd();
            break;
        }
        // Counts cascades only, as the move's own elimination does not come through here. A move
        // followed by two clearing eliminations and an empty one adds 2.
        ++m_nChainCount;
        LaunchPlugin(ePlugin_Fill, eNext_Plugin);
        break;
    case ePlugin_Fill:
        LaunchPlugin(ePlugin_Eliminate, eNext_Plugin);
        break;
    default:
        break;
    }
}

bool CFightUnit::AddPlugin(CPluginBase* plugin)
{
    if (!plugin)
        return false;
    const int slot = static_cast<int>(plugin->eGetType());
    if (slot < 0 || slot >= kFightPluginSlots || m_plugins[slot])
        return false;
    // Stored before Create and Init, so the plugin can be found through GetPlugin while they run,
    // and Release still frees it if either fails.
    m_plugins[slot] = plugin;
    if (!plugin->Create(this))
        return false;
    return plugin->Init(m_pFightData, static_cast<int>(sizeof(sFightData)));
}

CPluginBase* CFightUnit::GetPlugin(eFightUnit_Plugin type)
{
    const int slot = static_cast<int>(type);
    return slot >= 0 && slot < kFightPluginSlots ? m_plugins[slot] : nullptr;
}

void CFightUnit::OnInputCallBack(bool, CPluginBase*)
{
    LaunchPlugin(ePlugin_Fill, eNext_Plugin);
}

void CFightUnit::OnLoopEnd()
{
    LaunchPlugin(ePlugin_Input, eNext_Plugin);
    rules::FireFightEvent(EVENT_FIGHT_LOOP_END, 0, nullptr, 0);
}

void CFightUnit::LaunchPlugin(eFightUnit_Plugin slot, eNext next)
{
    // An empty slot stops the chain: no callback follows, so nothing launches the next plugin.
    CPluginBase* plugin = GetPlugin(slot);
    if (!plugin)
        return;
    plugin->LaunchForUnit(this, next == eNext_Input);
}
