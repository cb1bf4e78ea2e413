/*
 * Shows a gift by value and reward level and pays its reward when it dies. All gifts share one
 * sink, which has to be installed through SetRewardSink before a gift dies for the reward to
 * arrive.
 */
#include "board/CGiftElement.h"

#include "board/BoardServices.h"
#include "engine/anim/Armature.h"

namespace
{
CGiftElement::RewardSink& Sink()
{
    static CGiftElement::RewardSink sink;
    return sink;
}

const char* const kGiftNames[] = {"UI_dianji_libao_hong", "UI_dianji_libao_huang", "UI_dianji_libao_kafei",
                                  "UI_dianji_libao_lan",  "UI_dianji_libao_lv",    "UI_xiaochu_zi"};
} // namespace

void CGiftElement::SetRewardSink(RewardSink sink)
{
    Sink() = std::move(sink);
}

CGiftElement::CGiftElement()
{
    m_eClass = eElementClass_Gift;
}

void CGiftElement::Release()
{
    FreeFace();
    FreeRootNode();
    LeaveMgr();
    UnsubscribeEvents();
    ReleaseAllBuffs();
    delete this;
}

bool CGiftElement::OnLoadFacade()
{
    // The level is part of the armature name, so it has to be set before loading.
    if (m_nRewardLevel == 0 || m_eValue < 1 || m_eValue > 6 || !m_pRootNode)
        return false;
    m_pArmature = board::MakeArmature(board::NumberedName(kGiftNames[m_eValue - 1], m_nRewardLevel));
    if (!m_pArmature)
        return false;
    m_pRootNode->AddChild(m_pArmature);
    m_pArmature->Play("normal");
    return true;
}

void CGiftElement::Destroy()
{
    // Paid before the base Destroy, which releases the piece and its reward fields. Calling an
    // empty std::function would throw, hence the check.
    if (Sink())
        Sink()(m_nRewardId, m_nRewardNum);
    CEliminateElement::Destroy();
}

CBuff* CGiftElement::AddBuff(int /*type*/, int /*source*/)
{
    // Gifts refuse every buff, so callers must expect null.
    return nullptr;
}
