#pragma once

#include "player/INewGuidPart.h"

#include <map>

class CNewGuidNode;

class CNewGuidPart : public INewGuidPart
{
public:
    CNewGuidPart() = default;
    CNewGuidPart(const CNewGuidPart&) = delete;
    CNewGuidPart& operator=(const CNewGuidPart&) = delete;

    // One active node per step of the guide table; steps that fail are left out.
    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    // Sets the state of every saved step the table still holds; others are dropped.
    bool OnSetDBContext(const char* record, int length) override;
    // The first 50 steps by ascending id, {id, state}; the rest of the area is zero. Without
    // a guide table the area goes back as it was loaded.
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override;
    int GetType() override;

    void RecordNewGuid(int levelId) override;
    int GetNewGuidState(int guideId) override;
    int NewGuidShow(int guideId) override;
    void OnOpenNewaGuid(int levelId) override;

    // Null for an unknown step.
    CNewGuidNode* GetNode(int guideId) const;

protected:
    ~CNewGuidPart() override;

private:
    ISL_Object* m_pOwner = nullptr;
    std::map<int, CNewGuidNode*> m_nodes; // owned, by guide id
    char m_kept[8 * 50] = {};             // the area as loaded, written back without a table
};
