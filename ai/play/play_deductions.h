// The deduction rules over the interpreted play, applied to one view and level.
#pragma once

// Runs the rules over the play steps 0..lastStep of the hands the view does
// not know, in pass 1 or 2.
void ApplyDeductionRules(int view, int level, int lastStep, int pass);
// One rule alone over the same steps, its counters cleared first.
void ApplyDeductionRule(int rule, int view, int level, int lastStep);
// The walk leaves out the steps where a rule's trigger fails; each level's
// walk is built once per replay and taken again for the second pass,
// extended by the steps after its last one and copied and narrowed from the
// common view to the own view; the common view's walks are taken again by
// the next rebuild while the facts, records and rules they were built from
// stand. A rule leaves a step where nothing it could write is open; a step
// the anti-squeeze reading may change keeps the answer of its discard test
// and is visited by the rules whose triggers hold with its own record or
// with the reading's copy. The plain walk, for the tests that compare, has
// every rule read every step in full, asks that test at every visit, is
// built at every call and leaves the kept walks as they were.
void UsePlainDeductionWalk(bool plain);
// The triggers' answers at a step are kept from walk to walk, and from one
// rebuild to the next, while what they read stands. With the check on, every kept answer read is
// compared with the triggers asked afresh (and every kept answer of the
// anti-squeeze discard test with the test asked afresh), for the tests.
struct TriggerAnswerCheck {
    long keptAnswersRead = 0;
    long mismatches = 0;
};
void CheckKeptTriggerAnswers(bool check);
TriggerAnswerCheck GetKeptTriggerAnswerCheck();
// The walks, the triggers' kept answers and the steps' records read take the
// records as they were while no change of the steps they read was noted
// since (see NotePlayMeaningsWritten), and compare them otherwise. With the
// check on, each record judged standing without a compare is compared too,
// for the tests.
struct RecordJudgementCheck {
    long judged = 0;
    long mismatches = 0;
};
void CheckRecordJudgements(bool check);
RecordJudgementCheck GetRecordJudgementCheck();
// The walks taken again from an earlier rebuild so far, for the tests.
long CountWalksTakenFromEarlierRebuilds();
