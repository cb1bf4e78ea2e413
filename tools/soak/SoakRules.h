#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// What the rules promise a fight's numbers will do, counted again from the fight events on
// their own, so the soak can hold score, steps, targets, PK turns and Fuben combos against
// what was cleared. Each check gives true when the promise held and otherwise names it and
// the numbers that disagree in `failure`.

// Points a level pays for one fight event (piece died, special made, combination, blocker
// hit), before any doubling; 0 for other events and short records.
int LevelPointsOf(unsigned short eventId, const char* data, int length);

// The level's numbers as the fight shows them.
struct sLevelNumbers
{
    int score = 0;
    int stepsUsed = 0;
    int stepsLimit = 0;
    // class, value -> current count, target, per condition in the unit's order
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> conditions;
};

// What the events of one level fight said, counted from its start.
struct sLevelTally
{
    long long points = 0;                   // since the last move began
    int rewardPieces = 0;                   // step-reward specials since the last move began
    std::map<int, long long> piecesByValue; // class-3 elements eliminated, by effect count
    long long coversBroken = 0;

    void OnEvent(unsigned short eventId, const char* data, int length);
    void BeginMove()
    {
        points = 0;
        rewardPieces = 0;
    }
};

// After a player move that left the level going: one step more and never past the limit, the
// score grown by exactly what the move's events are worth (`doubled` under double score), every
// condition counting what died of its kind, and the level neither won nor lost.
bool CheckLevelMove(const sLevelNumbers& before, const sLevelNumbers& after, const sLevelTally& tally,
                    bool doubled, int star1, std::string& failure);

// After the last move of a level, once its end window shows. A win turns the steps the move
// left into at most as many reward pieces (`rewardPieces`, as the unit counted them; every one
// that took a buff among them), worth 1500 each, and adds one bonus (`bonus`: 1500, or 3000
// with the bonus goods) when any step was left; either way the steps used end at the limit, the
// score has grown by exactly that, and the verdict matches score and targets.
bool CheckLevelEnding(const sLevelNumbers& before, const sLevelNumbers& after, const sLevelTally& tally,
                      int rewardPieces, bool doubled, int star1, int bonus, bool won, std::string& failure);

// One side's turn of a PK battle as it starts.
struct sPkTurn
{
    int camp = 0;          // 1 the player, 2 the computer
    int rounds = 0;        // rounds left
    bool lastCombo = false; // an extra move
    bool playerInput = false; // the plugin launched is the player's input (else the computer)
    int playerScore = 0;
    int enemyScore = 0;
    int playerCells = 0; // cells of camp 1 on the board
    int enemyCells = 0;
    int target = 0;
};

// The first turn of a battle: the player, with every round of the table and no cells.
bool CheckPkFirstTurn(const sPkTurn& turn, int rounds, int target, std::string& failure);
// A turn after `previous`: the scores are the cells of each side; nobody had reached the
// target; the side that made a special (`earnedExtra`) moves again; an extra move keeps the
// side and the rounds, a change of side costs a round after the computer's move only; the
// plugin launched is the mover's.
bool CheckPkTurn(const sPkTurn& previous, bool earnedExtra, const sPkTurn& next, std::string& failure);
// The battle's end after the turn `last`: it ended because a side reached the target or the
// rounds ran out, and `won` is what the rules give for those numbers (the computer's target
// first, a tie to the player).
bool CheckPkEnding(const sPkTurn& last, bool won, std::string& failure);
