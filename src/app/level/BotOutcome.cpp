#include "app/level/BotOutcome.h"

#include "modes/LevelGrades.h"

namespace
{

using rules::core::eRulesEvent;
using rules::core::sBoardState;
using rules::core::sRulesEvent;

// The ids of the pieces of one value on the board (boxes are never born, balloons are).
struct sIds
{
    int count = 0;
    int32_t ids[rules::core::kMaxCells];

    sIds(const sBoardState& board, int value)
    {
        for (int i = 0; i < board.width * board.height; ++i)
            if (board.Piece(i).Present() && board.Piece(i).value == value)
                ids[count++] = board.Piece(i).id;
    }
    void Add(int32_t id)
    {
        if (count < rules::core::kMaxCells)
            ids[count++] = id;
    }
    bool Has(int32_t id) const
    {
        for (int i = 0; i < count; ++i)
            if (ids[i] == id)
                return true;
        return false;
    }
};

int Grade(int value, int elementClass, int effectCount, const sElementDeadReasion& reason)
{
    sElement_Dead dead;
    dead.value = value;
    dead.elementClass = elementClass;
    dead.effectCount = effectCount;
    dead.reason = reason;
    return LevelGrades::ElementGrade(dead);
}

} // namespace

sBotOutcome ReadOutcome(const sBoardState& before, const rules::core::CRulesEvents& events)
{
    sBotOutcome out;
    sIds balloons(before, eElementValue_Balloon);
    const sIds boxes(before, eElementValue_WoodenBox);
    for (const sRulesEvent& e : events)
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
                out.points += Grade(e.value, e.kind, e.param, e.reason);
            break;
        case eRulesEvent::CoverHit:
            if (e.value == 0)
            {
                ++out.coversBroken;
                out.points += Grade(0, eElementClass_Grid, 1, e.reason);
            }
            break;
        case eRulesEvent::Hit:
            // Of the pieces' hits only a box's is announced (and graded) as a cut.
            if (boxes.count > 0 && boxes.Has(e.id))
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
            if (e.value == eElementValue_Balloon)
                balloons.Add(e.id);
            break;
        case eRulesEvent::Moved:
            if (balloons.count > 0 && balloons.Has(e.id))
                ++out.balloonRows;
            break;
        default:
            break;
        }
    return out;
}
