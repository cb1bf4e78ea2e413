#pragma once

struct sElement_Dead;

// Points of the level mode per fight event. Pure functions of the event records, so the
// scoring table can be checked on its own.
namespace LevelGrades
{
// A piece or cover died (the 36-byte record).
int ElementGrade(const sElement_Dead& dead);
// A special piece was made: buff kind and source (2 the step reward, 3 level file and props
// score nothing).
int BuffGrade(int buffKind, int source);
// Two special pieces were swapped together.
int CommboxGrade(int comboKind);
// Ice, a lock or a wooden box lost a hit point, by the hit's dead reason.
int BuffCutHpGrade(int reasonKind, int reasonParam);
} // namespace LevelGrades
