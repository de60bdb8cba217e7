// The thirteen stages of the coinchée decision, their stage functions and the
// predicates that say which suit rows a stage accepts at the tried value.
#pragma once

// Runs the stages in order until one leaves a selection.
void RunCoincheStages();
// The capot stage (values 250, 270 and the relay capots). With
// deferLastRows, rows its last try passed over are left pending (see
// CompletePendingRows).
void CapotStage(bool deferLastRows = false);
// Competition over an opponent's last suit bid, at the single value above it.
void RunCoincheCompetition();

// ---- Predicates (a row, the tried value in gCoincheTriedValue) ----
int AcceptsAnswer(const int* row);
int AcceptsAnswerShape(const int* row);
int AcceptsSupport(const int* row);
int AcceptsRebid(const int* row);
int AcceptsCompetition(const int* row);
int AcceptsCapot(const int* row);
// On by default: a row without the trumps a capot needs is refused before the
// rest of its hand is read. Off, every row is read in full (the plain
// computation the screen must equal).
void ScreenCapotTrumps(bool screen);
// On by default: a capot scan whose tables surely select nothing at any try,
// as their leading clauses show, is passed over whole. Off, every try is
// made (the plain computation the screen must equal).
void ScreenCapotScan(bool screen);

// ---- Checks of a selected row ----
int IsJumpSupportUnsound(const int* row);
int LacksTrumpForAceShow(const int* row);
int LacksLeadForAceShow(const int* row);
int IsOvercallOfLongSuitUnsound(const int* row);

// ---- Tests of the auction and the hand ----
int IsCapotSure(const int* row);
int IsLateCapotDoubleWorth();
int NeedsRescueAfterDouble();
// The player holds the belote in his partner's suit over an opponent's last suit bid.
int IsBeloteRaiseSituation();
