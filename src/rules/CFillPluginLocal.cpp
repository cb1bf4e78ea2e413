/*
 * Fills the empty cells of a board with randomly coloured pieces and recolours two of them when no
 * group of three is left. Init sets up the piece manager and its layer, then calls LocalFill,
 * which OnLaunch calls again for cells that have emptied since. Once the birth movements are over,
 * the callback ends the run if the plugin is working, or calls Stalemate itself for the first
 * board. Stalemate leaves a board with a group of three as it is.
 */
#include "rules/CFillPlugin.h"

#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CFubenElement.h"
#include "board/CGiftElement.h"
#include "config/FightData.h"
#include "core/CTyParallel.h"
#include "engine/widget/Widget.h"
#include "rules/CFightUnit.h"
#include "rules/CMathEliminate.h"
#include "rules/CMathUtil.h"
#include "rules/RulesCommon.h"

namespace
{

constexpr int kFubenColours = 5;

// Recolours a Fuben piece or a gift that still lives; bombs and other kinds keep their look.
void Recolour(CElement* e, eElementValue colour)
{
    if (!e || e->GetValue() == colour || e->GetHp() <= 0)
        return;
    if (e->GetClass() == eElementClass_Fuben)
    {
        if (auto* piece = dynamic_cast<CFubenElement*>(e))
            piece->ReloadFace(colour);
    }
    else if (e->GetClass() == eElementClass_Gift)
    {
        if (auto* gift = dynamic_cast<CGiftElement*>(e))
            gift->ReloadFace(colour);
    }
}

} // namespace

CFillPluginLocal::CFillPluginLocal() = default;

bool CFillPluginLocal::Init(void* data, int size)
{
    // The block is read as an sFightData, so a null pointer or a smaller size is refused before
    // the cast.
    if (!data || size < static_cast<int>(sizeof(sFightData)) || !GetFightUnit())
        return false;
    const sFightData& fight = *static_cast<const sFightData*>(data);
    const sCoord boardSize{fight.columns, fight.rows};
    const eng::Vec2 corner = CCoordTransform::getInstance()->CoordToScreen(boardSize);
    eng::Widget* layer = MakePiecesLayer(corner.x, corner.y - 33.0f, 3);
    CElementMgr* pieces = GetFightUnit()->GetElementMgr("ElementMgr");
    // LocalFill reads the area and the layer back from a manager, so Create and SetLayer have to
    // come before it.
    pieces->Create(boardSize);
    pieces->SetLayer(layer);
    MakeShelterLayer(layer, boardSize);
    LocalFill();
    return true;
}

void CFillPluginLocal::OnLaunch()
{
    LocalFill();
}

void CFillPluginLocal::OnLaunchEnd(bool)
{
    Stalemate();
}

void CFillPluginLocal::LocalFill()
{
    CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
    CElementMgr* background = CElementMgr::GetElementMgr("BGEMgr");
    const sCoord area = pieces->GetArea();
    CTyParallel* births = CTyParallel::create();
    for (int x = 0; x < area.x; ++x)
        for (int y = 0; y < area.y; ++y)
        {
            // A cell needs a background node and must hold no piece, so a repeated call fills gaps
            // and leaves standing pieces alone.
            if (!background->GetNode(x, y) || pieces->GetNode(x, y))
                continue;
            auto* piece = new CFubenElement();
            piece->Create(x, y);
            piece->SetValue(static_cast<eElementValue>(CMathUtil::GetRandomInt(1, kFubenColours)));
            if (!piece->InsertToMgr(pieces))
            {
                // A piece that could not be inserted is released here and takes no part in the
                // birth movements.
                piece->Release();
                continue;
            }
            piece->LoadFacade(pieces->GetLayer());
            piece->SysFacadeCrood();
            // A birth movement that would never report its end is played without being waited for.
            births->PushBack(rules::MakeMovementAction(piece->GetAmatureNode(), "chusheng", false));
        }
    // The movements can outlast the plugin, so the callback checks this token before it touches
    // any member.
    std::weak_ptr<bool> alive = AliveToken();
    rules::RunAuto(births,
                   [this, alive](void*)
                   {
                       auto flag = alive.lock();
                       if (!flag || !*flag)
                           return;
                       // The first board ends no run, but it must not start stuck either.
                       if (IsWorking())
                           LaucnEnd(true);
                       else
                           Stalemate();
                   });
}

void CFillPluginLocal::Stalemate()
{
    CElementMgr* pieces = CElementMgr::GetElementMgr("ElementMgr");
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    std::vector<CElement*> coloured;
    for (int id : ids)
    {
        CElement* e = pieces->GetNode(id);
        if (!e)
            continue;
        std::vector<CElement*> group;
        std::map<CElement*, bool> visited;
        // Each piece starts its own search with a fresh group and visited map; the first group of
        // three or more ends the whole check.
        CMathEliminate::FileCloseToNode(pieces, e, e, group, visited);
        if (group.size() >= 3)
            return;
        // A bomb has no colour to spread (its value 0 has no art).
        if (e->GetClass() == eElementClass_Fuben || e->GetClass() == eElementClass_Gift)
            coloured.push_back(e);
    }
    CElement* p = CMathUtil::GetRandomVec(coloured);
    if (!p)
        return;
    const sCoord c = p->GetCoord();
    const sCoord pairs[4][2] = {
        {{c.x, c.y + 1}, {c.x, c.y + 2}},
        {{c.x, c.y - 1}, {c.x, c.y - 2}},
        {{c.x - 1, c.y}, {c.x - 2, c.y}},
        {{c.x + 1, c.y}, {c.x + 2, c.y}},
    };
    // The first direction with pieces in both cells is used and the others are not tried. With p
    // at (2, 2), cells (2, 3) and (2, 4) come first; if either is empty, (2, 1) and (2, 0) are
    // next.
    for (const auto& pair : pairs)
    {
        CElement* inner = pieces->GetNode(pair[0]);
        CElement* outer = pieces->GetNode(pair[1]);
        if (!inner || !outer)
            continue;
        Recolour(inner, p->GetValue());
        Recolour(outer, p->GetValue());
        return;
    }
}
