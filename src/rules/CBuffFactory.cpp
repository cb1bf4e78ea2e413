/*
 * Turns a buff kind into the matching buff object and passes activation, hits and release on to
 * it. A buff from CreateBuff only knows its piece and source; its art and effect come with
 * ActiveBuff, and ReleaseBuff ends its life. The board reaches all this through the one factory
 * that InstallBuffFactory registers.
 */
#include "rules/CBuffFactory.h"

#include "rules/CBuffKinds.h"

void InstallBuffFactory()
{
    // Never destroyed: elements may free their buffs during static teardown.
    static CBuffFactory* factory = new CBuffFactory();
    SetBuffFactory(factory);
}

CBuff* CBuffFactory::CreateBuff(int type, CElement* piece, int source)
{
    CBuff* buff = nullptr;
    switch (type)
    {
    case eElementBuffType_Heng:
        buff = new CBuff_Heng();
        break;
    case eElementBuffType_Zong:
        buff = new CBuff_Zong();
        break;
    case eElementBuffType_Shizi:
        buff = new CBuff_Shizi();
        break;
    case eElementBuffType_SanZongSanLie:
        buff = new CBuff_SanZongSanLie();
        break;
    case eElementBuffType_BaoZha:
        buff = new CBuff_BaoZha();
        break;
    case eElementBuffType_DaBaoZha:
        buff = new CBuff_DaBaoZha();
        break;
    case eElementBuffType_SpeiclDanSe:
        buff = new CBuff_SpeiclDanSe();
        break;
    case eElementBuffType_BingDong:
        buff = new CBuff_BingDong();
        break;
    case eElementBuffType_MidBingDong:
        buff = new CBuff_MidBingDong();
        break;
    case eElementBuffType_DaBingDong:
        buff = new CBuff_DaBingDong();
        break;
    case eElementBuffType_SuoKuang:
        buff = new CBuff_SuoKuang();
        break;
    default:
        // A kind without a class, such as 0, gives null, so callers have to test the result.
        return nullptr;
    }
    buff->Create(piece, source);
    return buff;
}

void CBuffFactory::ActiveBuff(CBuff* buff)
{
    if (buff)
        buff->Active();
}

void CBuffFactory::ReleaseBuff(CBuff* buff)
{
    if (buff)
        buff->Release();
}

void CBuffFactory::CutBuffHp(CBuff* buff, int damage, sElementDeadReasion* reason)
{
    if (!buff)
        return;
    // CutHp is not part of CBuff, so the kind decides the cast; the specials have no layers and
    // ignore the hit. The buff may remove itself inside CutHp, so it must not be used afterwards.
    switch (buff->GetType())
    {
    case eElementBuffType_BingDong:
    case eElementBuffType_MidBingDong:
    case eElementBuffType_DaBingDong:
        static_cast<CBuff_BingDong*>(buff)->CutHp(damage, reason);
        break;
    case eElementBuffType_SuoKuang:
        static_cast<CBuff_SuoKuang*>(buff)->CutHp(damage, reason);
        break;
    default:
        break;
    }
}
