// Reading of field tables and rule-script files for the rule compiler.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace rulec {

// One field table: names by index, as the table file lists them.
struct FieldTable {
  std::string name;          // file stem: candidate_card, candidate_bid, meaning_context
  std::string constPrefix;   // kCardField, kBidField, kMeaningField
  bool hasLevelTriples = false;  // fields from 205 on come in triples by level
  int width = 0;             // fields per row
  std::vector<std::pair<int, std::string>> fields;  // in file order
  std::map<std::string, int> byName;
};

struct CompiledScript {
  std::string name;
  std::string file;  // file name, for diagnostics and the catalog
  int line = 0;
  std::string table;
  int ruleCount = 0;
  std::vector<int> tokens;
};

// Collects diagnostics as "file:line: message".
struct Diagnostics {
  std::vector<std::string> messages;
  void Add(const std::string& file, int line, const std::string& message);
};

// Reads one field table file; returns false (with diagnostics) when a line is not readable.
bool ReadFieldTable(const std::string& path, const std::string& tableName, FieldTable& table,
                    Diagnostics& diags);

// Reads every script of one file. defaultTable names the table of the scripts
// until a "table:" line switches it.
bool ReadScriptFile(const std::string& path, const std::string& displayName,
                    const std::string& defaultTable, const std::map<std::string, FieldTable>& tables,
                    std::vector<CompiledScript>& scripts, Diagnostics& diags);

}  // namespace rulec
