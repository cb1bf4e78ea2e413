/*
 * Runs the local player's life: it is put together from parts, filled from a saved record and
 * written back to one. A record passes through the same layers both ways: the props held here, the
 * parts, then the name and the base class. Load picks the source, trying the main file, then the
 * backup, then a first start, and applies the record through OnSetDBContext. Part types and prop
 * ids outside this class's own ranges are handed to TSL_Unit. Create has to come before Load,
 * because a part that does not exist yet is skipped and its area is not read.
 */
#include "player/CPlayer.h"

#include "core/CTimerUtil.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "engine/io/ErrorReport.h"
#include "player/CAchievePart.h"
#include "player/CActivityPart.h"
#include "player/CCommonPart.h"
#include "player/CEntitySystem.h"
#include "player/CMapPart.h"
#include "player/CNewGuidPart.h"
#include "player/CPackPart.h"
#include "player/CPkPart.h"
#include "player/CPlayerDBFile.h"

#include <cstring>

namespace
{

constexpr int kPlayerObjectType = 1;
// One byte of the name area is kept for the terminating zero.
constexpr int kMaxNameLength = sPlayerDBContextV1::kNameBytes - 1;

// In the order of creation.
IEntityPart* MakePart(int index)
{
    switch (index)
    {
    case 0:
        return new CPackPart();
    // Its type is 1, below the player's own slots, so AddPart passes it to the base class; that is
    // how seven parts go with six slots.
    case 1:
        return new CCommonPart();
    case 2:
        return new CMapPart();
    case 3:
        return new CActivityPart();
    case 4:
        return new CAchievePart();
    case 5:
        return new CPkPart();
    case 6:
        return new CNewGuidPart();
    // Null ends the loop in Create, so the cases must stay without gaps: a missing number would
    // cut off every part after it.
    default:
        return nullptr;
    }
}

} // namespace

CPlayer::CPlayer()
{
    m_objectType = kPlayerObjectType;
}

CPlayer::~CPlayer() = default;

bool CPlayer::Create(void* data, int length)
{
    for (int index = 0;; ++index)
    {
        IEntityPart* part = MakePart(index);
        if (!part)
            break;
        // A part that failed here is in no slot, so Release would not reach it; it has to be
        // released on the spot.
        if (!part->Create(this, data, length) || !AddPart(part))
        {
            part->Release();
            return false;
        }
    }
    CEntitySystem* entities = CreateEntitySystem();
    // The identity is taken before InsertEntity because the entity system finds objects by it.
    m_uid = entities->GenerateUID();
    entities->InsertEntity(this);
    return true;
}

void CPlayer::Release()
{
    for (IEntityPart*& slot : m_parts)
    {
        IEntityPart* part = slot;
        // Emptying the slot first makes GetPart return null for a part that is being torn down,
        // instead of a pointer about to dangle.
        slot = nullptr;
        if (part)
            part->Release();
    }
    ReleaseCommonPart();
    if (CEntitySystem* entities = GetEntitySystem())
        entities->RemoveEntity(this);
    delete this;
}

bool CPlayer::OnSetDBContext(const char* record, int length)
{
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    // The record is indexed by the full id but m_props starts at id 6: prop 6 is read from
    // kOffPropsBase + 24 and lands in m_props[0].
    for (int id = kFirstOwnProp; id < PLAYER_PROP_COUNT; ++id)
        m_props[id - kFirstOwnProp].SetNum(ReadRecordInt(record, sPlayerDBContextV1::kOffPropsBase + 4 * id));
    // A refusal returns with the props and the earlier parts already replaced, so after false the
    // player holds a mix of old and new state.
    for (IEntityPart* part : m_parts)
        if (part && !part->OnSetDBContext(record, length))
            return false;
    const char* name = record + sPlayerDBContextV1::kOffName;
    std::size_t nameLength = 0;
    // The bound keeps the scan inside the name area when the record has no terminating zero there.
    while (nameLength < static_cast<std::size_t>(sPlayerDBContextV1::kNameBytes) && name[nameLength] != '\0')
        ++nameLength;
    m_name.assign(name, nameLength);
    return TSL_Unit<ISL_Player>::OnSetDBContext(record, length);
}

bool CPlayer::ExportDBContext(char* record, int length)
{
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    for (int id = kFirstOwnProp; id < PLAYER_PROP_COUNT; ++id)
        WriteRecordInt(record, sPlayerDBContextV1::kOffPropsBase + 4 * id,
                       m_props[id - kFirstOwnProp].GetNum());
    for (IEntityPart* part : m_parts)
        if (part && !part->ExportDBContext(record, length))
            return false;
    if (m_name.size() <= static_cast<std::size_t>(kMaxNameLength))
    {
        char* name = record + sPlayerDBContextV1::kOffName;
        // Clearing the whole area removes the tail of a longer earlier name and supplies the
        // terminating zero.
        std::memset(name, 0, static_cast<std::size_t>(sPlayerDBContextV1::kNameBytes));
        std::memcpy(name, m_name.data(), m_name.size());
    }
    return TSL_Unit<ISL_Player>::ExportDBContext(record, length);
}

IEntityPart* CPlayer::GetPart(unsigned long type)
{
    // Types 2 to 7 map to slots 0 to 5, so type 4 is m_parts[2].
    if (type >= static_cast<unsigned long>(kFirstOwnPart) &&
        type < static_cast<unsigned long>(kFirstOwnPart + kOwnParts))
        return m_parts[type - kFirstOwnPart];
    return TSL_Unit<ISL_Player>::GetPart(type);
}

bool CPlayer::AddPart(IEntityPart* part)
{
    if (!part)
        return false;
    const int type = part->GetType();
    if (type < kFirstOwnPart || type >= kFirstOwnPart + kOwnParts)
        return TSL_Unit<ISL_Player>::AddPart(part);
    IEntityPart*& slot = m_parts[type - kFirstOwnPart];
    // A second part of the same type is refused and stays with the caller, which must release it.
    if (slot)
        return false;
    slot = part;
    return true;
}

bool CPlayer::Active(const char* data, int length)
{
    for (IEntityPart* part : m_parts)
        if (part && !part->Active(data, length))
            return false;
    return TSL_Unit<ISL_Player>::Active(data, length);
}

void CPlayer::OnFirstLoginInit()
{
    for (IEntityPart* part : m_parts)
        if (part)
            part->OnFirstLogin();
    TSL_Unit<ISL_Player>::OnFirstLoginInit();
    SetNumProp(PROP_FIRST_LOGIN_DAY, CTimerUtil::GetDaysSince1900(), true);
    SetNumProp(PROP_MUSIC_VOLUME, 100, true);
    SetNumProp(PROP_EFFECT_VOLUME, 100, true);
}

unsigned char CPlayer::GetEventSrc()
{
    return EVENT_SRC_PLAYER;
}

bool CPlayer::BuildRecord(sPlayerDBContextV1& record)
{
    // Bytes that no exporter writes are then zero instead of stack leftovers.
    std::memset(record.bytes, 0, sizeof(record.bytes));
    if (!ExportDBContext(record.bytes, sPlayerDBContextV1::kSize))
        return false;
    // Decode rejects a record without this version, so it is set here for every record that gets
    // built.
    WriteRecordInt(record.bytes, sPlayerDBContextV1::kOffVersion, sPlayerDBContextV1::kVersion);
    return true;
}

bool CPlayer::Save()
{
    sPlayerDBContextV1 record;
    std::string reason = "a part refused to export its state";
    // If BuildRecord fails, Write is not called and the preset reason stands; otherwise a failing
    // Write replaces it.
    if (BuildRecord(record) && CPlayerDBFile::Write(record, &reason))
    {
        // The next failure is news again.
        eng::ErrorReport::ClearNotice(kSaveNoticeKey);
        return true;
    }
    eng::ErrorReport::Report(CPlayerDBFile::kFileName, "progress not saved: " + reason);
    eng::ErrorReport::Notify(kSaveNoticeKey, kSaveNotice);
    return false;
}

void CPlayer::SetAsideDamaged(const char* file)
{
    std::string reason;
    if (CPlayerDBFile::SetAside(file, &reason))
        eng::ErrorReport::Report(file, "damaged: set aside as a " + std::string(CPlayerDBFile::kDamagedPrefix) + "* copy");
    else
        eng::ErrorReport::Report(file, "damaged, and it could not be set aside: " + reason);
}

bool CPlayer::Load(std::string name)
{
    // This name matters for a first start; a record that loads brings its own and replaces it.
    m_name = std::move(name);
    sPlayerDBContextV1 record;
    const CPlayerDBFile::eRead main = CPlayerDBFile::Read(CPlayerDBFile::kFileName, record);
    if (main == CPlayerDBFile::eRead::Ok)
    {
        (void)CPlayerDBFile::RefreshBackup();
        return OnSetDBContext(record.bytes, sPlayerDBContextV1::kSize);
    }
    if (main == CPlayerDBFile::eRead::Damaged)
        SetAsideDamaged(CPlayerDBFile::kFileName);

    // The buffer is reused: a failed read leaves its content unspecified, so it is applied only
    // after Ok.
    const CPlayerDBFile::eRead backup = CPlayerDBFile::Read(CPlayerDBFile::kBackupName, record);
    if (backup == CPlayerDBFile::eRead::Ok)
    {
        if (!OnSetDBContext(record.bytes, sPlayerDBContextV1::kSize))
            return false;
        // The main file is gone or set aside: put the restored state back in its place.
        (void)Save();
        return true;
    }
    if (backup == CPlayerDBFile::eRead::Damaged)
        SetAsideDamaged(CPlayerDBFile::kBackupName);

    // Neither file was usable, so the starting state is built from the parts, the base class and
    // the props.
    OnFirstLoginInit();
    // A failed write only means the next start is a first start again; the game still runs.
    if (Save())
        (void)CPlayerDBFile::RefreshBackup();
    // Apply the record just written, so a new player is in the same state as a loaded one.
    return BuildRecord(record) && OnSetDBContext(record.bytes, sPlayerDBContextV1::kSize);
}

inte* CPlayer::GetPropCell(int id)
{
    if (id >= kFirstOwnProp && id < PLAYER_PROP_COUNT)
        return &m_props[id - kFirstOwnProp];
    return TSL_Unit<ISL_Player>::GetPropCell(id);
}

void CPlayer::OnNumPropChanged(int id, int old, int requested)
{
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    // Without a client or an event engine the prop still changes, but nobody is told.
    if (!events)
        return;
    int context[3] = {id, old, requested};
    events->FireExecute(EVENT_PLAYER_PROP_CHANGED, GetEventSrc(), static_cast<unsigned int>(m_uid),
                        reinterpret_cast<char*>(context), static_cast<int>(sizeof(context)));
}
