#pragma once

#include "ui/framework/CLayoutBase.h"

// Seen only on the very first start ("FirstLayout", mutex, scene z 10, no windows): marks the
// title as passed and goes straight into the first level.
class CFirstLayout : public CLayoutBase
{
public:
    CFirstLayout();

    void OnShow(void* args, int length) override;

    static constexpr const char* kName = "FirstLayout";
    static constexpr int kFirstFightId = 1;

protected:
    ~CFirstLayout() override = default;
};
