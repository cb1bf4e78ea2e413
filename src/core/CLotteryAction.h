#pragma once

#include "core/CTyAction.h"

// What a lottery light step talks to: the lottery window lights one prize slot. Core cannot
// see the window, so the window implements this.
class ILotteryLight
{
public:
    virtual void SetIndexBright(int position) = 0;

protected:
    virtual ~ILotteryLight() = default;
};

// One step of the lottery's running light: lights a slot and ends at once.
class CLotteryAction : public CTyAction
{
public:
    static CLotteryAction* create(ILotteryLight* light, int position)
    {
        return new CLotteryAction(light, position);
    }
    void OnExecute(void* data) override;

    int GetPosition() const { return m_nPosition; }

protected:
    CLotteryAction(ILotteryLight* light, int position) : m_pLight(light), m_nPosition(position) {}
    ~CLotteryAction() override = default;

private:
    ILotteryLight* m_pLight; // not owned: the window clears its runs before it goes
    int m_nPosition;
};
