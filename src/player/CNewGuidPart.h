#pragma once

#include "player/INewGuidPart.h"
#include "player/PlayerRecord.h"

class CNewGuidPart : public INewGuidPart
{
public:
    CNewGuidPart() = default;
    CNewGuidPart(const CNewGuidPart&) = delete;
    CNewGuidPart& operator=(const CNewGuidPart&) = delete;

    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    bool OnSetDBContext(const char* record, int length) override;
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override;
    int GetType() override;

protected:
    ~CNewGuidPart() override = default;

private:
    ISL_Object* m_pOwner = nullptr;
    char m_entries[8 * sPlayerDBContextV1::kMaxGuides] = {}; // 50 x {guide id, state}
};
