// The advantage test: the computer plays every seat, one-deal game after
// one-deal game, in the main window while the test dialog has the focus, and
// the dialog records and shows what the dealing gave each team.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/advantage_dealing.h"  // gAdvantageTestRunning
#include "platform/platform.h"

extern HWND gAdvantageTestDialog;
extern std::uint8_t gAdvantageTestStarted;   // Démarrer was pressed and Terminer not yet
extern int gAdvantageTestPage;               // 0 Parties, 1 Résultats, 2 Annonces, 3 Mains
extern std::uint8_t gAdvantageShapesInPercent;

// The options a test game is played with, and what they were before.
struct AdvantageTestSavedOptions {
    int comparisonMode = 0;
    int gameType = 0, dealsPerGame = 0;
    std::uint8_t winOnPointsTotal = 0, continueIfDispute = 0, sacrificeBids = 0;
};
void OverrideOptionsForTest();
void RestoreOptionsAfterTest();

void ShowAdvantageTestDialog();
void StartAdvantageTest();
void StopAdvantageTest();
// Pause stops the games where they are; Reprise goes on with them.
void PauseAdvantageTest();
void ResumeAdvantageTest();
// The games go on behind the dialog only while it is the active window.
bool IsAdvantageTestActive();
// Records the game that just ended: its records, then its curve.
void RecordAdvantageTestGame();
// Starts a test with fresh records (what the dialog does when it opens).
void ResetAllAdvantageTestRecords();

// The texts of the dialog's lines.
std::wstring AdvantageTeamPairText(int northSouth, int eastWest);
std::wstring AdvantageNormText(int shapeClass, int games, bool inPercent);
std::wstring AdvantageShapeCellText(int count, int games, bool inPercent);
int GetAdvantageTestPageHelpTopic();
void ShowAdvantageTestResults(HWND dialog);
