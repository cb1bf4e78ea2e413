#pragma once

#include "player/ISL_Object.h"
#include "player/TSL_Object.h"

#include <string>

// The local player: props 6 to 53, the parts of types 2 to 7 and the saved file
// "PlayerData.db" in the writable directory.
class CPlayer : public TSL_Unit<ISL_Player>
{
public:
    CPlayer();

    // Makes the seven parts, takes a fresh identity and registers with the entity system.
    // False when a part cannot be made (the parts made so far stay until Release).
    [[nodiscard]] bool Create(void* data, int length) override;
    // Releases the parts, leaves the entity system and deletes the player.
    void Release() override;
    bool OnSetDBContext(const char* record, int length) override;
    bool ExportDBContext(char* record, int length) override;
    IEntityPart* GetPart(unsigned long type) override;
    // Writes the whole record enciphered, keeping the previous file as the backup. False
    // when nothing was written; the old file is then whole, the reason is reported and the
    // player is told once (again only after a save has worked since).
    bool Save() override;
    bool AddPart(IEntityPart* part) override;
    bool Active(const char* data, int length) override;
    void OnFirstLoginInit() override;

    // The source type of player events (EVENT_SRC_PLAYER).
    virtual unsigned char GetEventSrc();
    // Reads the saved file. A missing file is a first start (the starting state is saved at
    // once); a damaged one is moved aside and the backup is used, or, without a usable
    // backup, the game starts afresh. False only when the record cannot be applied.
    [[nodiscard]] virtual bool Load(std::string name);

    const std::string& GetName() const { return m_name; }

    // The notice a failed save queues for the player.
    static constexpr const char* kSaveNoticeKey = "save";
    static constexpr const char* kSaveNotice = "进度无法保存：请检查存储空间，稍后再试";

protected:
    ~CPlayer() override;

    inte* GetPropCell(int id) override;
    void OnNumPropChanged(int id, int old, int requested) override;

private:
    static constexpr int kFirstOwnProp = 6;
    static constexpr int kFirstOwnPart = PLAYER_PART_PACK;
    static constexpr int kOwnParts = 6; // types 2 to 7

    // The whole record of the current state, version set; false when a part refuses.
    bool BuildRecord(sPlayerDBContextV1& record);
    // Moves a damaged saved file aside and reports what became of it.
    static void SetAsideDamaged(const char* file);

    std::string m_name;
    inte m_props[PLAYER_PROP_COUNT - kFirstOwnProp];
    IEntityPart* m_parts[kOwnParts] = {}; // indexed by type - 2; owned
};
