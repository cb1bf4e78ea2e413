#pragma once

#include "board/CElement.h"
#include "board/IBuffFactory.h"

#include <string>
#include <vector>

// The board's own tests stand in for the buffs of the rules: a buff that records what the
// board asks of it. Covers keep layers (ice 1 to 3 by kind, lock 1) and remove themselves from
// the piece when the last one goes, as the real ones do.
class CBuff
{
public:
    CBuff(int kind, CElement* owner, int from)
        : type(kind), piece(owner), source(from), layers(kind == 10   ? 2
                                                         : kind == 11 ? 3
                                                                      : 1)
    {
    }

    int type;
    CElement* piece;
    int source;
    int layers;
    bool active = false;
    std::vector<int> hits; // damage of each hit taken
};

class FakeBuffFactory : public IBuffFactory
{
public:
    FakeBuffFactory() { SetBuffFactory(this); }
    ~FakeBuffFactory() override { SetBuffFactory(nullptr); }
    FakeBuffFactory(const FakeBuffFactory&) = delete;
    FakeBuffFactory& operator=(const FakeBuffFactory&) = delete;

    CBuff* CreateBuff(int type, CElement* piece, int source) override
    {
        log.push_back("create " + std::to_string(type));
        return new CBuff(type, piece, source);
    }
    void ActiveBuff(CBuff* buff) override
    {
        buff->active = true;
        log.push_back("active " + std::to_string(buff->type));
    }
    void ReleaseBuff(CBuff* buff) override
    {
        log.push_back("release " + std::to_string(buff->type));
        if (buff->type >= 9)
            buff->piece->SetIsMove(true);
        delete buff;
    }
    void CutBuffHp(CBuff* buff, int damage, sElementDeadReasion*) override
    {
        buff->hits.push_back(damage);
        buff->layers -= damage;
        if (buff->layers <= 0)
            buff->piece->RemoveBuff(buff->type);
    }

    std::vector<std::string> log;
};
