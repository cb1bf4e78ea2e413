#pragma once

#include "ui/framework/CLayoutBase.h"
#include "ui/framework/CLayoutWindows.h"

namespace eng
{
class Node;
}

// The layer above the others ("CommonLayout", not mutex, scene z 10): shops, purchases,
// rewards, the loading and exit windows and the guide steps.
class CCommonLayout : public CLayoutBase
{
public:
    CCommonLayout();

    bool OnCreate() override;
    bool OnRelease() override;
    void OnShow(void* args, int length) override;
    void OnHide() override;

    // Where the windows' widgets go while the layout is shown; null otherwise.
    eng::Node* GetWindowNode() { return m_pWindowNode.Get(); }

    static constexpr const char* kName = "CommonLayout";

protected:
    ~CCommonLayout() override = default;

private:
    CLayoutWindowSet m_windows;
    eng::Ptr<eng::Node> m_pWindowNode;
};
