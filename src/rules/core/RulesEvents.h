#pragma once

#include "board/ElementTypes.h"

#include <array>
#include <cstdint>

// What the rules did, in the order they did it: the plugins turn these into element changes,
// fight events and looks; the bots read them to judge a move. A fixed room, so no allocation
// happens inside a move.
namespace rules::core
{

enum class eRulesEvent : uint8_t
{
    Swapped,     // cell <-> to (the pieces exchanged places)
    SwappedBack, // cell <-> to (an illegal swap undone)
    Hit,         // the piece on cell lost hit points; value: hit points left; reason
    CoverHit,    // the grid cover of cell; value: hit points left (0: broken)
    IceHit,      // the ice on cell's piece; value: layers left
    LockOpened,  // the lock frame on cell's piece broke
    BuffFired,   // the special (kind) on cell fired; param: its colour or target
    Combined,    // the specials on cell and to combined; kind: the combination
    Died,        // the piece (id) on cell is gone; value, kind: its class; reason
    SpecialMade, // a new special piece (id) on cell; value, kind: buff kind
    Moved,       // the piece (id) went from cell to to (one step of a fall, slide or gate)
    Born,        // a new piece (id) on cell; value; param: cells behind it for the look
    Recoloured,  // the piece on cell took value
    Reshuffled,  // the board's colours were dealt again (Moved events say where each went)
    Planted,     // a move was planted: cell <-> to lines up
    CampPainted, // cell painted with camp (value)
    Shaken,      // the piece on cell shook: its tapped group was too small to clear
    Eliminated,  // the hit piece (id) on cell vanishes: value, kind: its class; reason
    Exploded,    // the Fuben bomb on cell went off (its block has been hit)
    PieceMade,   // a Fuben bomb or gift (kind: its class) made for cell: value; param: a gift's reward text
    PiecePlaced, // the new piece (id) took cell; value 0 when the cell was still taken (the id is spent)
    SpecialSpent,    // the special (kind) of the piece on cell will not fire; restored: value 1
    SpecialAdded,    // the piece (id) on cell took the special (kind); param 1: when the look reaches it; value 1: it held one
    SpecialsCleared, // the piece on cell lost every special (kinds 1..7)
    EffectRaised,    // the piece (id) on cell counts once more: value, its effect count now
    PkCombo,         // a PK group of four or more
    PkScores,        // the camps counted: value the player's cells, param the enemy's
    Released,        // the piece (id) on cell left the board unseen: a reshuffle found it no cell
};

struct sRulesEvent
{
    eRulesEvent type = eRulesEvent::Hit;
    uint8_t kind = 0;
    int16_t cell = -1;
    int16_t to = -1;
    int16_t value = 0;
    int32_t id = 0;
    int32_t param = 0;
    sElementDeadReasion reason;
};

// Room for every event of one move with all its cascades; a move that fills it drops the
// rest and says so (Overflowed), which the tests treat as a fault.
class CRulesEvents
{
public:
    static constexpr int kRoom = 4096;

    void Clear()
    {
        m_count = 0;
        m_overflowed = false;
    }
    void Add(const sRulesEvent& e)
    {
        if (m_count < kRoom)
            m_events[static_cast<std::size_t>(m_count++)] = e;
        else
            m_overflowed = true;
    }
    // The next event, made in its room: a default event of `type` for the caller to fill in
    // (past the room a spare one, dropped). Field by field, so that the stores the caller
    // repeats fold away and no copy of a whole event is made.
    sRulesEvent& Next(eRulesEvent type)
    {
        sRulesEvent* e = &m_spare;
        if (m_count < kRoom)
            e = &m_events[static_cast<std::size_t>(m_count++)];
        else
            m_overflowed = true;
        e->type = type;
        e->kind = 0;
        e->cell = -1;
        e->to = -1;
        e->value = 0;
        e->id = 0;
        e->param = 0;
        e->reason.kind = 0;
        e->reason.param = 0;
        e->reason.pointX = 0;
        e->reason.pointY = 0;
        return *e;
    }
    int Count() const { return m_count; }
    bool Overflowed() const { return m_overflowed; }
    const sRulesEvent& operator[](int i) const { return m_events[static_cast<std::size_t>(i)]; }
    const sRulesEvent* begin() const { return m_events.data(); }
    const sRulesEvent* end() const { return m_events.data() + m_count; }

private:
    std::array<sRulesEvent, kRoom> m_events;
    sRulesEvent m_spare;
    int m_count = 0;
    bool m_overflowed = false;
};

} // namespace rules::core
