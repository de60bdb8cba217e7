/*
 * Finds compiled scripts by exact name, in a linear scan, or by position; the result points into
 * the catalog itself, so callers free nothing.
 */
#include "ai/rules/rule_catalog.h"

#include <cstring>

const RuleScriptInfo* FindRuleScript(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    if (std::strcmp(kRuleScriptCatalog[i].name, name) == 0) return &kRuleScriptCatalog[i];
  }
  return nullptr;
}

const RuleScriptInfo* GetRuleScriptInfo(int number) {
  if (number < 0 || number >= kRuleScriptCatalogCount) return nullptr;
  return &kRuleScriptCatalog[number];
}
