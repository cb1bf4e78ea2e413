/*
 * Declares the player part that holds activity flags and the sign-in cycle. The flags sit in one
 * map that loading replaces, the setters change and exporting writes out; the owner is only
 * pointed to, not deleted by Release.
 */
#pragma once

#include "player/IActivityPart.h"

#include <map>

class CActivityPart : public IActivityPart
{
public:
    CActivityPart() = default;
    CActivityPart(const CActivityPart&) = delete;
    CActivityPart& operator=(const CActivityPart&) = delete;

    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    // Replaces the records with the record's entries (entries of id 0 are empty slots).
    bool OnSetDBContext(const char* record, int length) override;
    bool ExportDBContext(char* record, int length) override; // ascending ids, at most 50
    void OnFirstLogin() override;                            // activities 26 to 31 open
    int GetType() override;

    int IsActivityShow(int id) override;
    void SetActivityState(int id, int shown) override;
    int IsActivityOpen(int id) override;
    void SetActivityOpen(int id, int open) override;
    // Returns the current day, 1 to 7, after advancing it if due; 1 without an owner.
    int RollSignInDay(int today) override;

    static constexpr int kSignInDays = 7;

protected:
    ~CActivityPart() override = default;

private:
    struct sActivity
    {
        // May be negative after a load; IsActivityShow reports that as 0, and IsActivityOpen does
        // the same for open.
        int shown = 0;
        int open = 0;
    };

    ISL_Object* m_pOwner = nullptr;
    std::map<int, sActivity> m_activities; // activity id -> flags
};
