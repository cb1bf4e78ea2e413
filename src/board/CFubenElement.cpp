/*
 * Runs a coloured piece whose art follows from its value and whose tapped flag lasts until the
 * next operation starts. Create subscribes the piece to that event, and Release undoes it before
 * the base class ends the teardown. First load and later colour changes go through the same
 * loader, which attaches the armature to the root node.
 */
#include "board/CFubenElement.h"

#include "board/BoardServices.h"
#include "core/EventDefine.h"
#include "engine/anim/Armature.h"

namespace
{
const char* const kFubenNames[] = {"UI_dianji_hong", "UI_dianji_huang", "UI_dianji_kafei", "UI_dianji_lan",
                                   "UI_dianji_lv"};
}

CFubenElement::CFubenElement()
{
    m_eClass = eElementClass_Fuben;
}

std::string CFubenElement::ArmatureNameOf(int value)
{
    // Values start at 1 and the table at 0: 1 picks index 0, 5 picks index 4, while 0 or 6 gives
    // an empty name.
    return value >= 1 && value <= 5 ? kFubenNames[value - 1] : std::string();
}

void CFubenElement::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int /*srcId*/,
                              char* /*context*/, int /*length*/)
{
    if (eventId == EVENT_FIGHT_OPERATION_START && srcType == EVENT_SRC_FIGHT)
    {
        m_bOperation = false;
        board::NoteChange();
    }
}

int CFubenElement::Create(int x, int y)
{
    board::SubscribeFight(this, EVENT_FIGHT_OPERATION_START, "元素取消操作点事件");
    return CElement::Create(x, y);
}

void CFubenElement::Release()
{
    board::UnsubscribeFight(this, EVENT_FIGHT_OPERATION_START);
    ReleaseAllBuffs();
    FreeArmature();
    FreeRootNode();
    CElement::Release();
}

void CFubenElement::FreeArmature()
{
    if (m_pArmature)
    {
        m_pArmature->RemoveFromParent(true);
        m_pArmature.Reset();
    }
}

bool CFubenElement::OnLoadFacade()
{
    const std::string name = ArmatureNameOf(m_eValue);
    if (name.empty() || !m_pRootNode)
        return false;
    m_pArmature = board::MakeArmature(name);
    if (!m_pArmature)
        return false;
    m_pRootNode->AddChild(m_pArmature);
    return true;
}

void CFubenElement::ReloadFace(eElementValue value)
{
    SetValue(value);
    // The loader overwrites m_pArmature without detaching it, so the old art must go first or it
    // would stay under the root.
    FreeArmature();
    // An armature that never played shows the first frame of its birth, which is invisible.
    if (m_pRootNode && OnLoadFacade())
        m_pArmature->Play("normal");
}
