#pragma once

#include "core/IEventEngine.h"
#include "rules/CBuff.h"

// The special kinds (1 to 7). Their art and effect differ.
class CBuff_Heng : public CBuff // its row
{
public:
    CBuff_Heng() : CBuff(eElementBuffType_Heng) {}
    void Active() override;
};

class CBuff_Zong : public CBuff // its column
{
public:
    CBuff_Zong() : CBuff(eElementBuffType_Zong) {}
    void Active() override;
};

class CBuff_Shizi : public CBuff // its row and column
{
public:
    CBuff_Shizi() : CBuff(eElementBuffType_Shizi) {}
    void Active() override;
    void ShowFired(int colour, std::vector<CTyAction*>* actions) override;
};

class CBuff_SanZongSanLie : public CBuff // three rows and three columns
{
public:
    CBuff_SanZongSanLie() : CBuff(eElementBuffType_SanZongSanLie) {}
    void Active() override;
};

class CBuff_BaoZha : public CBuff // bomb, radius 2
{
public:
    CBuff_BaoZha() : CBuff(eElementBuffType_BaoZha) {}
    void Active() override;
};

class CBuff_DaBaoZha : public CBuff // big bomb, radius 3
{
public:
    CBuff_DaBaoZha() : CBuff(eElementBuffType_DaBaoZha) {}
    void Active() override;
};

class CBuff_SpeiclDanSe : public CBuff // colour bomb
{
public:
    CBuff_SpeiclDanSe() : CBuff(eElementBuffType_SpeiclDanSe) {}
    void Active() override;
    // Also shows the piece's own armature again.
    void Close() override;
};

// Ice of one layer; the two- and three-layer kinds derive from it. Listens to
// EVENT_FIGHT_ELEMENT_ELIMINATED from Active to Close: a piece cleared orthogonally next to
// it breaks one layer. At 0 layers it removes itself from its piece.
class CBuff_BingDong : public CBuff, public IEventExecuteSink
{
public:
    CBuff_BingDong() : CBuff_BingDong(eElementBuffType_BingDong, 1) {}

    void Active() override;
    void Close() override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    // Fires EVENT_FIGHT_HP_CUT; fewer layers, or the break and the buff's own removal (the
    // buff is gone when this returns). The piece's hit points are not touched.
    virtual void CutHp(int damage, sElementDeadReasion* reason);

    int GetLayers() const { return m_nLayers; }

protected:
    CBuff_BingDong(int type, int layers) : CBuff(type), m_nLayers(layers) {}

private:
    int m_nLayers;
    bool m_bSubscribed = false;
};

class CBuff_MidBingDong : public CBuff_BingDong
{
public:
    CBuff_MidBingDong() : CBuff_BingDong(eElementBuffType_MidBingDong, 2) {}
};

class CBuff_DaBingDong : public CBuff_BingDong
{
public:
    CBuff_DaBingDong() : CBuff_BingDong(eElementBuffType_DaBingDong, 3) {}
};

// The lock frame: one layer; neighbours do not touch it, a hit on the piece opens it.
class CBuff_SuoKuang : public CBuff
{
public:
    CBuff_SuoKuang() : CBuff(eElementBuffType_SuoKuang) {}

    void Active() override;
    void Close() override;
    // As the ice's, with the lock's art; no neighbour reaction.
    void CutHp(int damage, sElementDeadReasion* reason);

    int GetLayers() const { return m_nLayers; }

private:
    int m_nLayers = 1;
};
