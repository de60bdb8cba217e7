// Token values of the rule-script streams, shared by the compiler (tools/rulec)
// and the interpreter. Numbers 2000-2081 in a token position are control
// tokens; every other number is an operand.
#pragma once

enum RuleToken : int {
  kTokEqualConst = 2000,
  kTokGreaterConst = 2001,
  kTokLessConst = 2002,
  kTokNotEqualConst = 2003,
  kTokAtMostConst = 2004,
  kTokAtLeastConst = 2005,
  kTokKeyMin = 2006,
  kTokKeyMax = 2007,
  kTokKeyMinAntiSqueeze = 2008,   // min while gAntiSqueezeSignal is set, else passed over
  kTokKeyByContractHeight = 2009, // min while gHighContract is set, else max
  kTokId = 2020,
  kTokEndClauses = 2030,
  kTokEndRule = 2031,
  kTokEndScript = 2032,
  kTokGreaterField = 2040,
  kTokLessField = 2041,
  kTokEqualField = 2042,
  kTokAtLeastField = 2043,
  kTokAtMostField = 2044,
  kTokNotEqualField = 2045,
  kTokLevel0 = 2060,
  kTokLevel1 = 2061,
  kTokLevel2 = 2062,
  kTokPlusConst = 2063,
  kTokMinusConst = 2064,
  kTokPlusField = 2065,
  kTokMinusField = 2066,
  kTokConditionalId = 2080,
  kTokOr = 2081,
};

constexpr int kFirstRuleToken = 2000;
constexpr int kLastRuleToken = 2081;
// Candidate-card fields from this index on come in triples by certainty level.
constexpr int kFirstLevelField = 205;
// A feature value that is not known; a clause with such a side is false.
constexpr int kUnknownValue = 10000;
