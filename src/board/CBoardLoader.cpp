/*
 * Turns the level's code maps into elements on the board. New elements go through Place, which
 * releases them when the manager refuses the cell, and get a look only where the manager has a
 * layer, so the same path fills a board without a display. The loaders depend on order: LoadPieces
 * asks the background manager about each cell, and LoadEffects lays buffs on pieces that already
 * stand there.
 */
#include "board/CBoardLoader.h"

#include "board/CBalloonElement.h"
#include "board/CElementMgr.h"
#include "board/CGridElement.h"
#include "board/CMapElement.h"
#include "board/CTransferGate.h"
#include "board/CWoodenBoxElement.h"
#include "config/FightData.h"

namespace
{
// LoadFacade makes the root node, so positioning has to follow it.
void Show(CElement* element, CElementMgr* mgr)
{
    if (mgr->GetLayer())
    {
        element->LoadFacade(mgr->GetLayer());
        element->SysFacadeCrood();
    }
}

// Creates, inserts and shows; releases the element and gives null when the cell is taken.
template <class T> T* Place(T* element, sCoord cell, CElementMgr* mgr)
{
    // InsertToMgr is not told a cell, so the element must already store the right one.
    element->Create(cell.x, cell.y);
    if (!element->InsertToMgr(mgr))
    {
        element->Release();
        return nullptr;
    }
    return element;
}
} // namespace

int CBoardLoader::LoadBackground(const sFightData& data, CElementMgr* background, bool pk)
{
    if (!background)
        return 0;
    int made = 0;
    for (const auto& entry : data.boardCodes)
    {
        const sCoord cell{entry.first.first, entry.first.second};
        CMapElement* map = pk ? new CColorMapElement() : new CMapElement();
        // The three flags come from one code, so a cell has at most one of these roles.
        map->SetBronPoint(entry.second == eBoardCode_Birth);
        map->SetAddEeffect(entry.second == eBoardCode_AddEffect);
        map->SetBollonnReach(entry.second == eBoardCode_BalloonExit);
        if (Place(map, cell, background))
            ++made;
    }
    // Looks come after every cell exists: the corner decorations look at the neighbours.
    std::vector<int> ids;
    background->GetAllNode(ids);
    for (int id : ids)
        if (CElement* element = background->GetNode(id))
            Show(element, background);
    return made;
}

CEliminateElement* CBoardLoader::NewByCode(int code)
{
    const int value = ElementCodeToValue(code);
    // A value of 0 means the code makes no element, and callers get null.
    if (value == 0)
        return nullptr;
    if (value == eElementValue_Balloon)
        return new CBalloonElement();
    if (value == eElementValue_WoodenBox)
    {
        auto* box = new CWoodenBoxElement();
        // Only the second box code gives 2 hit points; other codes that map to the box value give
        // 1.
        box->SetHp(code == eElementCode_WoodenBox2 ? 2 : 1);
        return box;
    }
    auto* piece = new CEliminateElement();
    piece->SetValue(static_cast<eElementValue>(value));
    return piece;
}

CEliminateElement* CBoardLoader::PlaceByCode(int code, sCoord cell, CElementMgr* pieces)
{
    if (!pieces)
        return nullptr;
    CEliminateElement* element = NewByCode(code);
    if (!element)
        return nullptr;
    const int hp = element->GetHp();
    // On failure Place has already released the element, so it must not be touched or released
    // again.
    if (!Place(element, cell, pieces))
        return nullptr;
    Show(element, pieces);
    element->SetHp(hp); // again, now that a box has the art to show its damage
    return element;
}

int CBoardLoader::LoadPieces(const sFightData& data, CElementMgr* pieces, CElementMgr* background)
{
    if (!pieces || !background)
        return 0;
    int made = 0;
    for (const auto& entry : data.elementCodes)
    {
        const sCoord cell{entry.first.first, entry.first.second};
        // The background is asked first, so no element is made for a cell outside the board's
        // shape.
        if (background->GetNode(cell) && PlaceByCode(entry.second, cell, pieces))
            ++made;
    }
    return made;
}

int CBoardLoader::LoadGrids(const sFightData& data, CElementMgr* grids)
{
    if (!grids)
        return 0;
    int made = 0;
    for (const auto& entry : data.floorCodes)
    {
        // The floor layer may hold other codes, which are passed over without counting.
        if (entry.second != eFloorCode_Grid1 && entry.second != eFloorCode_Grid3)
            continue;
        auto* grid = new CGridElement();
        grid->SetHp(entry.second == eFloorCode_Grid3 ? 3 : 1);
        if (!Place(grid, {entry.first.first, entry.first.second}, grids))
            continue;
        Show(grid, grids);
        ++made;
    }
    return made;
}

int CBoardLoader::LoadEffects(const sFightData& data, CElementMgr* pieces)
{
    if (!pieces)
        return 0;
    int laid = 0;
    for (const auto& entry : data.effectCodes)
    {
        const int kind = EffectCodeToBuff(entry.second);
        CElement* piece = pieces->GetNode(entry.first.first, entry.first.second);
        // A balloon answers null to AddBuff, so an effect code on its cell is not counted.
        if (kind != 0 && piece && piece->AddBuff(kind, 3))
            ++laid;
    }
    return laid;
}

int CBoardLoader::LoadGates(const sFightData& data, CElementMgr* gates)
{
    if (!gates)
        return 0;
    int made = 0;
    for (const auto& pair : data.gates)
    {
        const std::vector<sGatePoint>& ends = pair.second;
        if (ends.size() != 2)
            continue;
        // Each end becomes a gate that points at the other. With ends (1,2) and (5,6), the first
        // pass puts a gate at (1,2) leading to (5,6), the second one at (5,6) leading to (1,2).
        for (int i = 0; i < 2; ++i)
        {
            const sGatePoint& self = ends[i];
            const sGatePoint& other = ends[1 - i];
            auto* gate = new CTransferGate();
            gate->SetTransferCoord({other.x, other.y});
            // The level gives only the vertical part: a direction of -1 becomes (0,-1), towards
            // lower rows.
            gate->SetDir({0, static_cast<float>(self.direction)});
            if (!Place(gate, {self.x, self.y}, gates))
                continue;
            if (gates->GetLayer())
                gate->LoadFacade(gates->GetLayer()); // the armature finds its own cell
            ++made;
        }
    }
    return made;
}
