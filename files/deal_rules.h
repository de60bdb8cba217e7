// The rule options stored in each deal: read into the copies in force and
// written from them.
#pragma once

#include "files/rule_options.h"

// One rule key into the copy in force. The default is given, except for a deal
// without "Version" or a simplified deal, which take the option's preference.
void ReadIntRuleOption(int dealNumber, int key, IntRuleOption& option, bool fromFile, int defaultValue);
void ReadBoolRuleOption(int dealNumber, int key, BoolRuleOption& option, bool fromFile, int defaultValue);

// Keys 7 and 8 (variant and game kind), clamped.
void ReadDealBeloteAndGameType(int dealNumber, bool fromFile);
// Keys 34-93 with the special rules of stored deals; clears gDealSimplified.
void ReadDealRules(int dealNumber, bool fromFile);
// Keys 7, 8 and 34-93 from the copies in force, in key order.
void WriteDealRules(int dealNumber, bool toFile);
