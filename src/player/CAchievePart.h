#pragma once

#include "player/IAchievePart.h"
#include "player/PlayerRecord.h"

class CAchievePart : public IAchievePart
{
public:
    CAchievePart() = default;
    CAchievePart(const CAchievePart&) = delete;
    CAchievePart& operator=(const CAchievePart&) = delete;

    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    bool OnSetDBContext(const char* record, int length) override;
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override;
    int GetType() override;

    void CleanAchieveData() override;

protected:
    ~CAchievePart() override = default;

private:
    static constexpr int kEntryBytes = 8 * sPlayerDBContextV1::kMaxAchieves;
    static constexpr int kStateBytes = sPlayerDBContextV1::kMaxAchieves;

    ISL_Object* m_pOwner = nullptr;
    char m_entries[kEntryBytes] = {}; // 200 x {achievement id, reach count}
    char m_states[kStateBytes] = {};  // one state byte per entry
};
