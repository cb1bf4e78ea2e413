/*
 * Runs the life of a guide step window over the board. Showing stores the guide id, puts a touch
 * shield under the window in the same parent and then calls OnGuideShow; hiding takes down the
 * shield, the finger and the board changes before OnGuideHide. The board helpers go through the
 * fight layout and its element managers, so without a fight they find nothing to work on.
 * DarkenBoard and RestoreBoard share a list of lifted pieces, kept as ids with old z-orders.
 */
#include "ui/guide/CUI_NewGuid_Base.h"

#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "engine/anim/Armature.h"
#include "engine/widget/Widget.h"
#include "rules/CFightUnit.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/guide/CGedangLayer.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Above the dark cover of the pieces' layer.
constexpr int kLiftedZOrder = 11;

// Looked up afresh on each call, so no pointer is kept beyond the fight it belongs to. Null when
// the fight layout, its unit or the manager is missing.
CElementMgr* Pieces()
{
    auto* layout = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
    CFightUnit* unit = layout ? layout->GetFightUnit() : nullptr;
    return unit ? unit->GetElementMgr("ElementMgr") : nullptr;
}

// The upper bounds are exclusive: in an area of 9 by 9, (8,8) is inside and (9,0) is not.
bool InArea(const CElementMgr& mgr, sCoord cell)
{
    const sCoord size = mgr.GetArea();
    return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
}

// The whole text must be a number. strtol stops at the first character it can't use, so "3a" ends
// at 'a', fails and leaves out untouched.
bool ParseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (!end || *end != '\0')
        return false;
    out = static_cast<int>(value);
    return true;
}
} // namespace

CUI_NewGuid_Base::CUI_NewGuid_Base(std::string wndName, std::string layoutFile)
    : CUIBase(std::move(wndName), std::move(layoutFile))
{
}

CUI_NewGuid_Base::~CUI_NewGuid_Base() = default;

bool CUI_NewGuid_Base::OnShowPre(void* args, int length)
{
    // Cleared first, so that a show without an int argument doesn't keep the id of an earlier
    // show.
    m_nGuideId = 0;
    if (args && length == static_cast<int>(sizeof(int)))
        std::memcpy(&m_nGuideId, args, sizeof(int));
    return true;
}

bool CUI_NewGuid_Base::OnShowEnd(void*, int)
{
    eng::Widget* root = GetRootNode();
    eng::Node* parent = root ? root->GetParent() : nullptr;
    // OnHideEnd resets m_pShield, so a shield that is still here belongs to the current show and
    // no second one is added.
    if (parent && !m_pShield)
    {
        CGedangLayer::sHandlers handlers;
        // The handlers hold a bare this, so the shield must not outlive the window.
        handlers.began = [this](const eng::Touch& touch) { OnGuideTouchBegan(touch); };
        handlers.moved = [this](const eng::Touch& touch) { OnGuideTouchMoved(touch); };
        handlers.ended = [this](const eng::Touch& touch) { OnGuideTouchEnded(touch); };
        m_pShield = CGedangLayer::Create(std::move(handlers));
        parent->AddChild(m_pShield.Get(), kShieldZOrder);
        // Added again so that, at the same z-order, the window stays above its shield.
        eng::Ptr<eng::Widget> keep(root);
        // keep holds a reference while the root has no parent. The z-order is read before the
        // removal and given back when the root is added again.
        const int z = root->GetLocalZOrder();
        root->RemoveFromParent(false);
        parent->AddChild(root, z);
    }
    OnGuideShow();
    return true;
}

bool CUI_NewGuid_Base::OnHideEnd()
{
    if (m_pShield)
    {
        m_pShield->RemoveFromParent(true);
        m_pShield.Reset();
    }
    RemoveFinger();
    RestoreBoard();
    OnGuideHide();
    return true;
}

bool CUI_NewGuid_Base::OnFreeWiget()
{
    // FreeWiget hides a visible window first, so the shield is gone already.
    m_pFinger.Reset();
    return true;
}

// Walks the tokens between '+' signs. In "3=1+4=1" the first ends at 3 and start becomes 4; the
// second ends at the text's size, 7, start becomes 8 and the loop stops. Empty text still gives
// one pass, whose empty token has no '=' and is skipped.
std::vector<sCoord> CUI_NewGuid_Base::ParseCells(const std::string& text)
{
    std::vector<sCoord> cells;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t plus = text.find('+', start);
        if (plus == std::string::npos)
            plus = text.size();
        const std::string token = text.substr(start, plus - start);
        const std::size_t eq = token.find('=');
        int x = 0;
        int y = 0;
        if (eq != std::string::npos && token.find('=', eq + 1) == std::string::npos &&
            ParseInt(token.substr(0, eq), x) && ParseInt(token.substr(eq + 1), y))
            cells.push_back({x, y});
        start = plus + 1;
    }
    return cells;
}

CFightUnit* CUI_NewGuid_Base::RunningFight()
{
    auto* layout = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName));
    return layout ? layout->GetFightUnit() : nullptr;
}

bool CUI_NewGuid_Base::CellToWorld(sCoord cell, eng::Vec2& out)
{
    CElementMgr* pieces = Pieces();
    eng::Node* layer = pieces ? pieces->GetLayer() : nullptr;
    if (!layer)
        return false;
    // CoordToScreen gives a point in the layer's own space; the layer then turns it into a world
    // point.
    out = layer->ConvertToWorldSpace(CCoordTransform::getInstance()->CoordToScreen(cell));
    return true;
}

bool CUI_NewGuid_Base::WorldToCell(eng::Vec2 point, sCoord& out)
{
    CElementMgr* pieces = Pieces();
    eng::Node* layer = pieces ? pieces->GetLayer() : nullptr;
    if (!layer)
        return false;
    // out is written before the range test, so after a false result it may hold a cell off the
    // board. Without a layer it keeps the caller's value.
    out = CCoordTransform::getInstance()->ScreenToCoord(layer->ConvertToNodeSpace(point));
    return InArea(*pieces, out);
}

void CUI_NewGuid_Base::DarkenBoard(const std::vector<sCoord>& cells)
{
    // Drops the records of an earlier call, so that the list describes only this one.
    RestoreBoard();
    CFightUnit* unit = RunningFight();
    CElementMgr* shelter = unit ? unit->GetElementMgr("ShelterLayer") : nullptr;
    if (eng::Node* cover = shelter ? shelter->GetLayer() : nullptr)
    {
        cover->SetVisible(true);
        m_bDarkened = true;
    }
    CElementMgr* pieces = Pieces();
    if (!pieces)
        return;
    for (sCoord cell : cells)
    {
        CElement* piece = InArea(*pieces, cell) ? pieces->GetNode(cell) : nullptr;
        eng::Node* node = piece ? piece->GetRootNode() : nullptr;
        if (!node)
            continue;
        // Kept by id because the piece may have moved or gone by the time RestoreBoard looks for
        // it.
        m_lifted.push_back({piece->GetID(), node->GetLocalZOrder()});
        node->SetLocalZOrder(kLiftedZOrder);
    }
}

void CUI_NewGuid_Base::RestoreBoard()
{
    CFightUnit* unit = RunningFight();
    // The flag limits this to a cover that DarkenBoard itself made visible.
    if (m_bDarkened)
    {
        CElementMgr* shelter = unit ? unit->GetElementMgr("ShelterLayer") : nullptr;
        if (eng::Node* cover = shelter ? shelter->GetLayer() : nullptr)
            cover->SetVisible(false);
        m_bDarkened = false;
    }
    CElementMgr* pieces = Pieces();
    for (const sLifted& lifted : m_lifted)
    {
        CElement* piece = pieces ? pieces->GetNode(lifted.elementId) : nullptr;
        if (eng::Node* node = piece ? piece->GetRootNode() : nullptr)
            node->SetLocalZOrder(lifted.zOrder);
    }
    m_lifted.clear();
}

eng::Armature* CUI_NewGuid_Base::PlaceFinger(eng::Vec2 worldPoint)
{
    RemoveFinger();
    eng::Widget* root = GetRootNode();
    if (!root)
        return nullptr;
    m_pFinger = eng::Armature::Create("NewGuid_ShouShi");
    if (!m_pFinger)
        return nullptr;
    m_pFinger->SetName("NewGuid_ShouShi");
    // The finger becomes a child of the root, so its position has to be in the root's space.
    m_pFinger->SetPosition(root->ConvertToNodeSpace(worldPoint));
    root->AddChild(m_pFinger.Get(), 10);
    m_pFinger->Play("newguid_dianji");
    return m_pFinger.Get();
}

void CUI_NewGuid_Base::RemoveFinger()
{
    if (!m_pFinger)
        return;
    m_pFinger->RemoveFromParent(true);
    m_pFinger.Reset();
}

void CUI_NewGuid_Base::FireEvent(unsigned short eventId, unsigned char srcType, void* data, int length)
{
    // Without a client or an event engine nothing is fired, and the caller isn't told.
    IClientGlobal* client = GetClientGlobal();
    if (IEventEngine* events = client ? client->GetEventEngine() : nullptr)
        events->FireExecute(eventId, srcType, 0, static_cast<char*>(data), length);
}

void CUI_NewGuid_Base::FireGuideDone()
{
    // Listeners get the address of this copy, so nothing they write there reaches m_nGuideId.
    int id = m_nGuideId;
    FireEvent(EVENT_FIGHT_GUIDE_DONE, EVENT_SRC_FIGHT, &id, static_cast<int>(sizeof(id)));
}
