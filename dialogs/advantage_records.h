// What the advantage test records after each of its games: wins, streaks,
// leads, contract results, capots, turned cards, aces, melds and the shape of
// every hand beside its expected frequency.
#pragma once

#include <array>
#include <string>

constexpr int kHandShapeClasses = 15;
// The shapes, suit counts sorted from high to low, five characters apiece.
extern const wchar_t kHandShapes[];
// The probability of each shape in an 8-card hand from the 32-card pack, in
// thousandths of a percent (sum 100000).
extern const int kHandShapeNorms[kHandShapeClasses];

struct AdvantageTestRecords {
    int games = 0;
    int streakWinner = 2, streakLength = 0;
    int longestStreak[2] = {};
    int largestLead[2] = {}, largestLeadGame[2] = {};
    int equalities = 0, lastEqualityGame = 0;
    int takes[2] = {}, made[2] = {}, dedans[2] = {}, litiges[2] = {};
    int capotsDemanded[2] = {}, capotsDemandedMade[2] = {};
    int capots[2] = {};
    int dealsWithCapot = 0, capotShare = 0;
    int capotStreakTeam = 2, capotStreakLength = 0;
    int longestCapotStreak[2] = {};
    int runWithoutCapot = 0, longestRunWithoutCapot = 0;
    int capotRing[10] = {};
    int capotRingNext = 0, capotRingFilled = 0;
    int mostCapotsIn10 = 0;
    int jacksTurned[2] = {}, trumpsUnderTurned[2] = {};
    int aces[2] = {};
    int dealsWithMelds = 0, dealsWithoutMelds = 0;
    int shareWithMelds = 0, shareWithoutMelds = 0;
    int meldPoints[2] = {}, dealsWonOnMelds[2] = {};
    int belotes[2] = {}, tierces[2] = {}, cinquantes[2] = {}, cents[2] = {}, carres[2] = {};
    int carreStreakTeam = 2, carreStreakLength = 0;
    int longestCarreStreak[2] = {};
    int handShapes[4][kHandShapeClasses] = {};
};
extern AdvantageTestRecords gAdvantageRecords;

// The figures of one ended game, as the engine leaves them.
struct AdvantageGameFacts {
    int winner = 0;            // 0 North-South, 1 East-West
    int gamesWon[2] = {};      // since the score sheet was cleared
    int takerTeam = 2;         // 2: nobody took
    int dealResult = 0;        // 1 made, 2 litige, 3 dedans
    int contractValue = 0;
    int tricksWon[2] = {};
    bool turnedCard = false;
    int dealer = 0, seatAfterDealer = 0;
    int turnedCardCode = -1, nextCardCodes[2] = {-1, -1};  // suit * 8 + rank
    int acePlayer[4] = {-1, -1, -1, -1};                   // by suit
    int meldPoints[2] = {}, belotePoints[2] = {};
    int tierces[2] = {}, cinquantes[2] = {}, cents[2] = {}, carres[2] = {};
    int suitCounts[4][4] = {};                             // [player][suit]
};
// Reads the facts of the deal that just ended.
AdvantageGameFacts ReadAdvantageGameFacts();

void ResetAdvantageTestRecords();
// Every record but the curve: wins to hand shapes, in that order.
void RecordAdvantageGameFacts(const AdvantageGameFacts& facts);

// The class of a hand from its four suit counts (0 when not listed).
int HandShapeClass(const int suitCounts[4]);

// part * 10000 / total (hundredths of a percent), truncated; 0 when either is 0.
int PercentHundredths(int part, int total);
// The same in thousandths (part * 100000 / total).
int PercentThousandths(int part, int total);
// "33,33", "50", "-0,50": the sign stands once in front.
void AppendHundredths(std::wstring& text, int value);
// "40,071", "-1,005".
void AppendThousandths(std::wstring& text, int value);
