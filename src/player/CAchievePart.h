#pragma once

#include "player/IAchievePart.h"

#include <map>

class CAchieveNode;

class CAchievePart : public IAchievePart
{
public:
    CAchievePart() = default;
    CAchievePart(const CAchievePart&) = delete;
    CAchievePart& operator=(const CAchievePart&) = delete;

    // One node per row of the achievement table (none without a data center).
    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    // Counts and states of the known tasks; entries of ids the table lacks are kept as they
    // are and written back, so a table that lost a row does not cost the record.
    bool OnSetDBContext(const char* record, int length) override;
    // Ascending ids, at most 200 entries with their state bytes.
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override;
    int GetType() override;

    int GetAllAchieve(std::vector<int>& ids) override;
    IAchieve* GetAchieve(int id) override;
    void RecordAchieve(eAchieveType kind, int amount, int p1, int p2) override;
    void CleanAchieveData() override;
    int GetHuoyueValue() override;
    int GetAchieveCount(eAchieveType kind) override;

protected:
    ~CAchievePart() override;

private:
    struct sKeptEntry
    {
        int reachCount = 0;
        int state = 0;
    };

    ISL_Object* m_pOwner = nullptr;
    std::map<int, CAchieveNode*> m_nodes; // achievement id -> node (owned)
    std::map<int, sKeptEntry> m_kept;     // saved entries without a node
};
