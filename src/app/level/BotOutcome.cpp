#include "app/level/BotOutcome.h"

#include "modes/LevelGrades.h"

namespace
{

using rules::core::eRulesEvent;
using rules::core::sRulesEvent;

int Grade(int value, int elementClass, int effectCount, const sElementDeadReasion& reason)
{
    sElement_Dead dead;
    dead.value = value;
    dead.elementClass = elementClass;
    dead.effectCount = effectCount;
    dead.reason = reason;
    return LevelGrades::ElementGrade(dead);
}

// The grades of a death by its reason, asked of the grading once: a move has dozens of deaths.
// A piece's grade is its effect count times the grade of one; a balloon's and a cover's are not.
class CGrades
{
public:
    CGrades()
    {
        for (int kind = 0; kind < kKinds; ++kind)
            for (int param = 0; param < kParams; ++param)
            {
                const sElementDeadReasion reason{kind, param, 0, 0};
                m_piece[kind][param] = Grade(eElementValue_Red, eElementClass_Eliminate, 1, reason);
                m_cover[kind][param] = Grade(0, eElementClass_Grid, 1, reason);
            }
    }

    int Died(const sRulesEvent& e) const
    {
        if (e.value != eElementValue_Balloon && e.kind != eElementClass_Grid && Known(e.reason))
            return m_piece[e.reason.kind][e.reason.param] * e.param;
        return Grade(e.value, e.kind, e.param, e.reason);
    }
    int CoverBroken(const sElementDeadReasion& reason) const
    {
        return Known(reason) ? m_cover[reason.kind][reason.param] : Grade(0, eElementClass_Grid, 1, reason);
    }

private:
    static constexpr int kKinds = 5;
    static constexpr int kParams = 8;

    static bool Known(const sElementDeadReasion& reason)
    {
        return static_cast<unsigned>(reason.kind) < kKinds && static_cast<unsigned>(reason.param) < kParams;
    }

    int m_piece[kKinds][kParams];
    int m_cover[kKinds][kParams];
};

const CGrades& Grades()
{
    static const CGrades grades;
    return grades;
}

constexpr uint32_t Bit(eRulesEvent type)
{
    return 1u << static_cast<unsigned>(type);
}
static_assert(static_cast<unsigned>(eRulesEvent::Released) < 32, "the events read fit one mask");

// Read whatever the board: most of a move's events are falls, read only while balloons are
// about, and hits, read only on a board with boxes.
constexpr uint32_t kAlwaysRead = Bit(eRulesEvent::Swapped) | Bit(eRulesEvent::Eliminated) |
                                 Bit(eRulesEvent::Died) | Bit(eRulesEvent::CoverHit) | Bit(eRulesEvent::IceHit) |
                                 Bit(eRulesEvent::LockOpened) | Bit(eRulesEvent::PiecePlaced) |
                                 Bit(eRulesEvent::SpecialAdded) | Bit(eRulesEvent::Combined) |
                                 Bit(eRulesEvent::Born);

} // namespace

CBotOutcomeBasis::CBotOutcomeBasis(const rules::core::sBoardState& before)
{
    const int cells = before.Fits() ? before.width * before.height : 0;
    for (int i = 0; i < cells; ++i)
    {
        const rules::core::sStatePiece& piece = before.Piece(i);
        if (piece.value == eElementValue_Balloon && piece.Present())
            m_ids[static_cast<size_t>(m_balloons++)] = piece.id;
        else if (piece.value == eElementValue_WoodenBox && piece.Present())
            m_ids[m_ids.size() - static_cast<size_t>(++m_boxes)] = piece.id;
    }
}

sBotOutcome ReadOutcome(const CBotOutcomeBasis& basis, const rules::core::CRulesEvents& events)
{
    sBotOutcome out;
    const CGrades& grades = Grades();
    // Balloons born during the move (their falls count too), as many as the board holds.
    const int bornRoom = rules::core::kMaxCells - basis.Balloons();
    int born = 0;
    int32_t bornBalloons[rules::core::kMaxCells];
    uint32_t read = kAlwaysRead;
    if (basis.Boxes() > 0)
        read |= Bit(eRulesEvent::Hit);
    if (basis.Balloons() > 0)
        read |= Bit(eRulesEvent::Moved);
    for (const sRulesEvent& e : events)
    {
        if ((read >> static_cast<unsigned>(e.type) & 1u) == 0)
            continue;
        switch (e.type)
        {
        case eRulesEvent::Swapped:
            out.lined = true;
            break;
        case eRulesEvent::Eliminated:
            // What the level's conditions count.
            if (e.kind == eElementClass_Eliminate && e.value >= 1 && e.value <= 8)
                ++out.cleared[static_cast<size_t>(e.value)];
            break;
        case eRulesEvent::Died:
            // A box leaves without the death the grading reads.
            if (!(e.kind == eElementClass_Eliminate && e.value == eElementValue_WoodenBox))
                out.points += grades.Died(e);
            break;
        case eRulesEvent::CoverHit:
            if (e.value == 0)
            {
                ++out.coversBroken;
                out.points += grades.CoverBroken(e.reason);
            }
            break;
        case eRulesEvent::Hit:
            // Of the pieces' hits only a box's is announced (and graded) as a cut.
            if (basis.IsBox(e.id))
                out.points += LevelGrades::BuffCutHpGrade(e.reason.kind, e.reason.param);
            break;
        case eRulesEvent::IceHit:
        case eRulesEvent::LockOpened:
            out.points += LevelGrades::BuffCutHpGrade(e.reason.kind, e.reason.param);
            break;
        case eRulesEvent::PiecePlaced:
            // A special earns its points as it is laid on its new piece (value 0: its cell was
            // still taken and it never was), not when decided.
            if (e.value != 0 && e.kind >= 1 && e.kind <= 7)
            {
                ++out.specialsMade[e.kind];
                out.points += LevelGrades::BuffGrade(e.kind, 1);
            }
            break;
        case eRulesEvent::SpecialAdded:
            // Laid by a combination (or a colour bomb's look) on a piece that stays.
            out.points += LevelGrades::BuffGrade(e.kind, 1);
            break;
        case eRulesEvent::Combined:
            out.lined = true;
            out.points += LevelGrades::CommboxGrade(e.kind);
            break;
        case eRulesEvent::Born:
            if (e.value == eElementValue_Balloon && born < bornRoom)
            {
                bornBalloons[born++] = e.id;
                read |= Bit(eRulesEvent::Moved);
            }
            break;
        case eRulesEvent::Moved:
            if (basis.IsBalloon(e.id) || CBotOutcomeBasis::Has(bornBalloons, born, e.id))
                ++out.balloonRows;
            break;
        default:
            break;
        }
    }
    return out;
}
