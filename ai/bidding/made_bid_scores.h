// The score of a suit contract made at its value, as the coinchée score
// screens ask it at every tried value: kept across decisions.
#pragma once

// ComputeDealScore(trump, value, kNone, GetContractValue(value - kBidValueFirst),
// 0, belote, true) for a suit trump (0-3), a value code kBidValueFirst to
// kBidValueLast and belote points 0 or 20; any other input is computed plainly.
// The kept scores hold while the scoring options stand as the last
// ReadScoringOptions found them.
int MadeSuitBidScore(int trump, int value, int belote);
// GetValueBidCode(points): the highest value code whose contract the points
// reach, which the coinchée estimates ask three times a row. Kept by the tens
// of the points while the scoring options stand, as for the scores.
int ValueCodeOfPoints(int points);
// At the start of a decision: forgets the kept scores and value codes when a
// scoring option changed since the last reading.
void ReadScoringOptions();
// On by default; off, every score is computed plainly (what the kept ones
// must equal).
void KeepMadeBidScores(bool keep);
