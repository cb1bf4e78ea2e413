/*
 * Turns the text of one level target into a value, a target number and an icon path. Create resets
 * the numbers and passes the text to ExplainParam, which stores both numbers before CountInconPath
 * picks the picture from the value and the class. The event and activation hooks are empty, so the
 * current number stays 0 in this base.
 */
#include "rules/CFightCondition.h"

#include "config/CStringUtil.h"

#include <cstdlib>
#include <vector>

void CFightCondition::OnExecute(unsigned short, unsigned char, unsigned int, char*, int) {}

int CFightCondition::Create(std::string param)
{
    m_nCurNum = 0;
    m_nTargetNum = 0;
    m_nValue = 0;
    ExplainParam(std::move(param));
    return 1;
}

void CFightCondition::Release()
{
    ShutDown();
    delete this;
}

void CFightCondition::Active() {}

void CFightCondition::ShutDown() {}

int CFightCondition::ExplainParam(std::string param)
{
    std::vector<std::string> parts;
    // "3+20" gives value 3 and target 20.
    if (CStringUtil::ToStrKenize(param.c_str(), "+", parts) != 2)
        return 0;
    m_nValue = std::atoi(parts[0].c_str());
    m_nTargetNum = std::atoi(parts[1].c_str());
    CountInconPath();
    return 1;
}

void CFightCondition::CountInconPath()
{
    static const char* const kPieces[] = {
        "UI_xiaochu_hong.png", "UI_xiaochu_huang.png", "UI_xiaochu_kafei.png", "UI_xiaochu_lan.png",
        "UI_xiaochu_lv.png",   "UI_xiaochu_zi.png",    "UI_xiaochu_qiqiu.png"};
    m_iconPath.clear();
    if (m_nClass == 1 && m_nValue >= 1 && m_nValue <= 7)
        m_iconPath = kPieces[m_nValue - 1];
    else if (m_nClass == 1 && m_nValue == 8)
        m_iconPath = "UI_xiaochu_binggan_hp1.png"; // wooden boxes: a target the player can see
    else if (m_nClass == 2)
        m_iconPath = "UI_xiaochu_buding_hp1.png";
    else if (m_nClass == 3)
        m_iconPath = "UI_xiaochu_bingkuai_hp3.png";
}
