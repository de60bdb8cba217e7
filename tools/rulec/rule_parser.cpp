// Reader of the rule notation. The grammar is documented in README.md; every
// line that does not fit it is reported with its file and line, and the build
// fails, so that a typo in the data can never turn into a silently different rule.
#include "tools/rulec/rule_parser.h"

#include <cctype>
#include <fstream>

#include "ai/rules/rule_tokens.h"

namespace rulec {
namespace {

// A failure inside one line; caught per line so that all bad lines are listed.
struct ParseError {
  std::string message;
};

// Cuts whitespace from both ends; a blank string comes back empty. This also removes the '\r' that
// a CRLF file leaves on each line. The casts matter because std::isspace is undefined for negative
// values, which the bytes of UTF-8 text can be where char is signed.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Writes the Unicode relation signs and backticks in their ASCII form.
std::string NormalizeLine(const std::string& in) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    // Each sign is three UTF-8 bytes: i += 2 and the loop's own ++i step over all of them. Near
    // the end of the line compare sees a shorter piece and simply does not match.
    if (in.compare(i, 3, "\xE2\x89\xA4") == 0) { out += "<="; i += 2; continue; }  // ≤
    if (in.compare(i, 3, "\xE2\x89\xA5") == 0) { out += ">="; i += 2; continue; }  // ≥
    if (in.compare(i, 3, "\xE2\x89\xA0") == 0) { out += "!="; i += 2; continue; }  // ≠
    // Backticks vanish everywhere, inside quoted text too, so names may be written as code in the
    // rule files.
    if (in[i] == '`') continue;
    out += in[i];
  }
  return out;
}

// Splits at a separator that stands outside brackets, parentheses and quotes.
std::vector<std::string> SplitTopLevel(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // The quote state is updated before anything else, so brackets and separators inside a quoted
    // text count for nothing.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (depth == 0 && s.compare(i, sep.size(), sep) == 0) {
      parts.push_back(s.substr(start, i - start));
      start = i + sep.size();
      // Together with the loop's ++i this lands on the first character after the separator, so
      // separators cannot overlap.
      i += sep.size() - 1;
    }
  }
  if (depth != 0 || quoted) throw ParseError{"unbalanced brackets or quotes"};
  // The tail is kept even when empty, so the result has at least one part, and a trailing
  // separator yields an empty last part for the caller to reject.
  parts.push_back(s.substr(start));
  return parts;
}

// Splits a condition into its and-items: ", " and " and " both join.
std::vector<std::string> SplitConjunction(const std::string& s) {
  // "a = 1, b = 2 and c = 3" gives three items. Anything in parentheses stays in one piece. Empty
  // items are kept, so "a = 1, and b = 2" leaves an empty one between the comma and "and", which
  // CompileCondition refuses.
  std::vector<std::string> items;
  for (const std::string& part : SplitTopLevel(s, ",")) {
    for (const std::string& item : SplitTopLevel(part, " and ")) items.push_back(Trim(item));
  }
  return items;
}

// Translates one rule into integer tokens appended to the caller's vector. It keeps references to
// the table and the vector, so both must outlive it. A ParseError can leave a half-written rule in
// the vector; ReadScriptFile therefore passes a scratch vector and copies it only after success.
class RuleCompiler {
 public:
  RuleCompiler(const FieldTable& table, std::vector<int>& out) : table_(table), out_(out) {}

  // The output order is fixed: clauses, kTokEndClauses, ids, keys, kTokEndRule. In the source text
  // the ids come first, yet they are emitted after the condition.
  void CompileRule(const std::string& ids, const std::string& condition, const std::string& keys) {
    CompileCondition(condition);
    out_.push_back(kTokEndClauses);
    CompileIds(ids);
    CompileKeys(keys);
    out_.push_back(kTokEndRule);
  }

 private:
  const FieldTable& table_;
  std::vector<int>& out_;

  void CompileCondition(const std::string& text) {
    std::string condition = Trim(text);
    if (condition == "always") return;  // an empty clause list holds for every active row
    if (condition.empty()) throw ParseError{"empty condition (write 'always')"};
    // Clauses that follow each other without a token between them are joined by "and"; only
    // alternatives get a kTokOr. "x = 1, (a = 1 or b = 2)" becomes the clause for x, the clause
    // for a, kTokOr, the clause for b.
    for (const std::string& item : SplitConjunction(condition)) {
      if (item.empty()) throw ParseError{"empty clause"};
      if (item.front() == '(') {
        if (item.back() != ')') throw ParseError{"text after a parenthesised group: '" + item + "'"};
        std::vector<std::string> alternatives = SplitTopLevel(item.substr(1, item.size() - 2), " or ");
        if (alternatives.size() < 2) throw ParseError{"a parenthesised group needs 'or': '" + item + "'"};
        for (size_t i = 0; i < alternatives.size(); ++i) {
          if (i > 0) out_.push_back(kTokOr);
          // An alternative is a single clause. An "and" inside the parentheses is not split, and
          // CompileExpression then rejects it as unreadable text.
          CompileClause(Trim(alternatives[i]));
        }
      } else {
        // Without parentheses it would be unclear how far the "or" reaches beside the "and" items,
        // so it is refused rather than given a precedence.
        if (SplitTopLevel(item, " or ").size() > 1)
          throw ParseError{"alternatives must stand in parentheses: '" + item + "'"};
        CompileClause(item);
      }
    }
  }

  // One relation sign with its two tokens: constToken when the right side starts with a number,
  // fieldToken when it starts with a field.
  struct Relation {
    const char* text;
    int constToken;
    int fieldToken;
  };

  void CompileClause(const std::string& clause) {
    // Order matters: the first match wins, so "<=", ">=" and "==" must stand before "<", ">" and
    // "=". Otherwise "a <= 5" would be cut at "<" and leave "= 5" as an unreadable right side.
    static const Relation kRelations[] = {
        {"<=", kTokAtMostConst, kTokAtMostField}, {">=", kTokAtLeastConst, kTokAtLeastField},
        {"!=", kTokNotEqualConst, kTokNotEqualField}, {"==", kTokEqualConst, kTokEqualField},
        {"=", kTokEqualConst, kTokEqualField}, {"<", kTokLessConst, kTokLessField},
        {">", kTokGreaterConst, kTokGreaterField}};
    int depth = 0;
    for (size_t i = 0; i < clause.size(); ++i) {
      if (clause[i] == '[') ++depth;
      if (clause[i] == ']') --depth;
      // Text within a level bracket is skipped in the search for the relation.
      if (depth != 0) continue;
      for (const Relation& rel : kRelations) {
        size_t len = std::char_traits<char>::length(rel.text);
        if (clause.compare(i, len, rel.text) != 0) continue;
        // The clause is cut at its leftmost relation. A second one, as in "a < b < c", ends up in
        // the right side, where CompileExpression refuses it.
        std::string left = Trim(clause.substr(0, i));
        std::string right = Trim(clause.substr(i + len));
        CompileExpression(left, /*isLeft=*/true);
        // The relation token stands between the sides; its group depends on
        // whether the right side starts with a field, known only once it is read.
        size_t relationAt = out_.size();
        // Holds the place until the right side is read. The position is kept as an index because
        // later push_backs may move the vector's storage. "a <= b + 2" ends as a, kTokAtMostField,
        // b, kTokPlusConst, 2, while "a <= 2 + b" gets kTokAtMostConst, since only the first
        // operand decides.
        out_.push_back(0);
        bool rightIsField = CompileExpression(right, /*isLeft=*/false);
        out_[relationAt] = rightIsField ? rel.fieldToken : rel.constToken;
        return;
      }
    }
    // A bare field name stands for "field = 1" (a flag that must be set).
    CompileExpression(clause, /*isLeft=*/true);
    // The left side may still be a sum here: "a + b" without a relation means that the sum equals
    // 1.
    out_.push_back(kTokEqualConst);
    out_.push_back(1);
  }

  // Compiles "operand (+|- operand)*". Returns whether the first operand is a field.
  bool CompileExpression(const std::string& text, bool isLeft) {
    // Tokens are written as the operands are read, from left to right and without precedence or
    // grouping. The first operand stands bare; each later one is preceded by a token that carries
    // both its sign and whether it is a field or a constant.
    size_t pos = 0;
    SkipSpaces(text, pos);
    if (pos >= text.size()) throw ParseError{"missing operand"};
    bool firstIsField = false;
    {
      bool negative = false;
      // A leading minus is accepted only before a constant on the right side: "a > -3" emits -3
      // itself. On the left it falls through to ReadOperand, which cannot read it.
      if (!isLeft && text[pos] == '-') {
        negative = true;
        ++pos;
        SkipSpaces(text, pos);
      }
      Operand op = ReadOperand(text, pos);
      if (op.isField) {
        if (negative) throw ParseError{"a field cannot be negated"};
        EmitField(op);
        firstIsField = true;
      } else {
        if (isLeft) throw ParseError{"the left side of a clause must be a field"};
        if (op.level >= 0) throw ParseError{"a level applies to fields only"};
        EmitConstant(negative ? -op.value : op.value);
      }
    }
    for (;;) {
      SkipSpaces(text, pos);
      if (pos >= text.size()) break;
      char sign = text[pos];
      if (sign != '+' && sign != '-') throw ParseError{"cannot read '" + text.substr(pos) + "'"};
      ++pos;
      SkipSpaces(text, pos);
      Operand op = ReadOperand(text, pos);
      if (op.isField) {
        out_.push_back(sign == '+' ? kTokPlusField : kTokMinusField);
        EmitField(op);
      } else {
        if (op.level >= 0) throw ParseError{"a level applies to fields only"};
        // The sign lives in the token and the constant stays as written: "b - 3" gives b,
        // kTokMinusConst, 3.
        out_.push_back(sign == '+' ? kTokPlusConst : kTokMinusConst);
        EmitConstant(op.value);
      }
    }
    return firstIsField;
  }

  // One operand as read, before anything is emitted. A level of -1 means that no bracket was
  // written, which callers test with level >= 0.
  struct Operand {
    bool isField = false;
    int value = 0;  // field index or constant
    int level = -1;  // 0, 1, 2 when written
  };

  static void SkipSpaces(const std::string& s, size_t& pos) {
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
  }

  // Reads a number or a field name at pos and leaves pos just behind it and its level. Callers
  // skip spaces first; a level bracket must follow the operand directly, so "a [70]" is not read
  // as a level. Levels are parsed after numbers too, so that callers can reject them with a clear
  // message.
  Operand ReadOperand(const std::string& text, size_t& pos) {
    Operand op;
    size_t start = pos;
    if (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
      std::string digits = text.substr(start, pos - start);
      // Nine digits at most keep the value within a 32-bit int, so std::stoi cannot overflow.
      if (digits.size() > 9) throw ParseError{"number too large: " + digits};
      op.value = std::stoi(digits);
    } else if (pos < text.size() && (std::isalpha(static_cast<unsigned char>(text[pos])) || text[pos] == '_')) {
      while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_')) ++pos;
      op.isField = true;
      op.value = ResolveField(text.substr(start, pos - start));
    } else {
      throw ParseError{"cannot read operand '" + text.substr(start) + "'"};
    }
    if (pos < text.size() && text[pos] == '[') {
      size_t close = text.find(']', pos);
      if (close == std::string::npos) throw ParseError{"unclosed level"};
      std::string level = text.substr(pos + 1, close - pos - 1);
      if (level == "70") op.level = 0;
      else if (level == "90") op.level = 1;
      else if (level == "100") op.level = 2;
      else throw ParseError{"unknown level [" + level + "] (70, 90 or 100)"};
      pos = close + 1;
    }
    return op;
  }

  // Accepts a raw index, "f" with one to six digits, or a name from the table. The raw form is
  // tried first, so a table name of that shape would not be looked up by name.
  int ResolveField(const std::string& name) const {
    int index = -1;
    if (name.size() > 1 && name[0] == 'f' &&
        name.find_first_not_of("0123456789", 1) == std::string::npos && name.size() < 8) {
      index = std::stoi(name.substr(1));
    } else {
      auto it = table_.byName.find(name);
      if (it == table_.byName.end()) throw ParseError{"unknown field '" + name + "' in " + table_.name};
      return it->second;
    }
    if (index < 0 || index >= table_.width) throw ParseError{"field " + name + " outside " + table_.name};
    // Only the first index of a triple may be named; the level picks the member. With triples
    // starting at 205, f205 and f208 pass, while f206 is refused because (206 - 205) % 3 is 1.
    if (table_.hasLevelTriples && index >= kFirstLevelField && (index - kFirstLevelField) % 3 != 0)
      throw ParseError{"field " + name + " is inside a level triple; name its first index with a level"};
    return index;
  }

  // Writes the field index and, if a level was given, a level token behind it. A level-indexed
  // field without a level is accepted and gets no level token.
  void EmitField(const Operand& op) {
    out_.push_back(op.value);
    if (op.level < 0) return;
    if (!table_.hasLevelTriples || op.value < kFirstLevelField)
      throw ParseError{"a level applies only to level-indexed fields (205 and up of candidate_card)"};
    // Relies on the three level tokens having consecutive values from kTokLevel0: f208[90] becomes
    // 208, kTokLevel0 + 1.
    out_.push_back(kTokLevel0 + op.level);
  }

  // Constants share one integer stream with the control tokens, so a value inside the token range
  // could not be told from a token. Explanation ids pass through here as well and fall under the
  // same limit.
  void EmitConstant(int value) {
    if (value >= kFirstRuleToken && value <= kLastRuleToken)
      throw ParseError{"constant " + std::to_string(value) + " collides with a control token"};
    out_.push_back(value);
  }

  void CompileIds(const std::string& text) {
    std::string ids = Trim(text);
    if (ids.empty() || ids == "no text" || ids == "-") return;
    // Semicolons inside a quoted reminder do not split. A trailing semicolon leaves an empty item,
    // which fails below for lack of digits.
    std::vector<std::string> items = SplitTopLevel(ids, ";");
    // The interpreter keeps up to 20 ids per row; more could never be recorded.
    if (items.size() > 20) throw ParseError{"more than 20 explanation ids in one rule"};
    for (const std::string& raw : items) {
      std::string item = Trim(raw);
      size_t pos = 0;
      while (pos < item.size() && std::isdigit(static_cast<unsigned char>(item[pos]))) ++pos;
      if (pos == 0 || pos > 9) throw ParseError{"cannot read explanation id '" + item + "'"};
      int id = std::stoi(item.substr(0, pos));
      std::string rest = Trim(item.substr(pos));
      if (!rest.empty() && rest.front() == '"') {  // a quoted text beside the id is a reminder only
        size_t close = rest.find('"', 1);
        if (close == std::string::npos) throw ParseError{"unclosed quote"};
        rest = Trim(rest.substr(close + 1));
      }
      if (rest.empty()) {
        out_.push_back(kTokId);
        EmitConstant(id);
        continue;
      }
      std::string clause;
      if (rest.rfind("if ", 0) == 0) clause = rest.substr(3);
      else if (rest.rfind("when ", 0) == 0) clause = rest.substr(5);
      else throw ParseError{"cannot read explanation id '" + item + "'"};
      // The condition goes before its id, the reverse of the source text: "12 if a = 1" becomes
      // kTokConditionalId, a, kTokEqualConst, 1, 12.
      out_.push_back(kTokConditionalId);
      CompileClause(Trim(clause));
      EmitConstant(id);
    }
  }

  void CompileKeys(const std::string& text) {
    std::string keys = Trim(text);
    if (keys.empty() || keys == "-") return;
    struct Kind {
      const char* text;
      int token;
    };
    // The first match wins, so the long phrases must come before plain "min", which would
    // otherwise match their start and take the next word for a field.
    static const Kind kKinds[] = {{"min if high contract, else max", kTokKeyByContractHeight},
                                  {"min (anti-squeeze)", kTokKeyMinAntiSqueeze},
                                  {"smallest", kTokKeyMin}, {"largest", kTokKeyMax},
                                  {"min", kTokKeyMin}, {"max", kTokKeyMax}};
    size_t pos = 0;
    // Walks the text with a cursor instead of splitting at commas, because one of the phrases
    // contains a comma itself. After a comma another key is required, so a trailing comma is an
    // error.
    for (;;) {
      SkipSpaces(keys, pos);
      const Kind* kind = nullptr;
      for (const Kind& k : kKinds) {
        size_t len = std::char_traits<char>::length(k.text);
        // The space after the phrase is required, so that "min" does not match the start of a
        // longer word.
        if (keys.compare(pos, len, k.text) == 0 && pos + len < keys.size() && keys[pos + len] == ' ') {
          kind = &k;
          pos += len;
          break;
        }
      }
      if (!kind) throw ParseError{"cannot read key '" + keys.substr(pos) + "'"};
      SkipSpaces(keys, pos);
      Operand op = ReadOperand(keys, pos);
      if (!op.isField) throw ParseError{"a key names a field"};
      // The field precedes its kind: "largest f208[90], min f3" gives 208, kTokLevel0 + 1,
      // kTokKeyMax, 3, kTokKeyMin.
      EmitField(op);
      out_.push_back(kind->token);
      SkipSpaces(keys, pos);
      if (pos >= keys.size()) break;
      if (keys[pos] != ',') throw ParseError{"cannot read key '" + keys.substr(pos) + "'"};
      ++pos;
    }
  }
};

// Finds the ']' that closes the '[' at open, counting nested brackets.
size_t FindClosingBracket(const std::string& s, size_t open) {
  // Needed because an id may carry a condition with a level: in "[12 if f208[90] = 1]" the first
  // ']' only brings the depth from 2 to 1. Brackets in quoted reminders are ignored. Returns npos
  // when the list is not closed.
  int depth = 0;
  bool quoted = false;
  for (size_t i = open; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    if (quoted) continue;
    if (s[i] == '[') ++depth;
    if (s[i] == ']' && --depth == 0) return i;
  }
  return std::string::npos;
}

bool IsScriptHeader(const std::string& line, std::string& name) {
  // Recognises a name of 'k' and at least one more letter, digit or underscore, with asterisks
  // allowed around it, as in "**kName**:". The output name is set only when the line is accepted.
  size_t pos = 0;
  while (pos < line.size() && line[pos] == '*') ++pos;
  if (pos >= line.size() || line[pos] != 'k') return false;
  size_t start = pos;
  while (pos < line.size() && (std::isalnum(static_cast<unsigned char>(line[pos])) || line[pos] == '_')) ++pos;
  if (pos == start + 1) return false;
  std::string rest = Trim(line.substr(pos));
  while (!rest.empty() && rest.front() == '*') rest.erase(0, 1);
  rest = Trim(rest);
  // "kName:", "kName (comment):" or "kName (comment)".
  if (!rest.empty() && rest != ":" && rest.front() != '(') return false;
  name = line.substr(start, pos - start);
  return true;
}

}  // namespace

void Diagnostics::Add(const std::string& file, int line, const std::string& message) {
  messages.push_back(file + ":" + std::to_string(line) + ": " + message);
}

bool ReadFieldTable(const std::string& path, const std::string& tableName, FieldTable& table,
                    Diagnostics& diags) {
  std::ifstream in(path);
  if (!in) {
    diags.Add(path, 0, "cannot open field table");
    return false;
  }
  table.name = tableName;
  // The table's name alone decides whether it has triples, and with that both the numbering
  // expected below and the use of levels in rules.
  table.hasLevelTriples = tableName == "candidate_card";
  // The list may already hold messages from other files, so success is judged by whether this call
  // adds to it.
  size_t before = diags.messages.size();
  std::string raw;
  int lineNo = 0;
  int expected = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    std::string number = tab == std::string::npos ? "" : Trim(line.substr(0, tab));
    std::string name = tab == std::string::npos ? "" : Trim(line.substr(tab + 1));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || name.empty() ||
        !(std::isalpha(static_cast<unsigned char>(name[0])))) {
      diags.Add(path, lineNo, "cannot read field line (expected <index><TAB><name>)");
      continue;
    }
    int index = std::stoi(number);
    if (index != expected) {
      // Reported, but the field is still entered and counting goes on from its index, so one gap
      // gives one message and not one for every later line.
      diags.Add(path, lineNo, "field " + number + " out of order (expected " + std::to_string(expected) + ")");
    }
    if (table.byName.count(name)) diags.Add(path, lineNo, "duplicate field name " + name);
    table.fields.emplace_back(index, name);
    // On a duplicate name the later index replaces the earlier one here, while fields keeps both
    // entries.
    table.byName[name] = index;
    // A triple has one line, for its first index: after 205 the next line must be 208.
    int step = table.hasLevelTriples && index >= kFirstLevelField ? 3 : 1;
    expected = index + step;
  }
  // One past the last index, counting a final triple in full: a last line of 205 gives a width of
  // 208.
  table.width = expected;
  return diags.messages.size() == before;
}

bool ReadScriptFile(const std::string& path, const std::string& displayName,
                    const std::string& defaultTable, const std::map<std::string, FieldTable>& tables,
                    std::vector<CompiledScript>& scripts, Diagnostics& diags) {
  std::ifstream in(path);
  if (!in) {
    diags.Add(path, 0, "cannot open script file");
    return false;
  }
  size_t before = diags.messages.size();
  std::string tableName = defaultTable;
  // Index, not pointer: the vector grows while the file is read.
  int currentIndex = -1;
  bool currentBroken = false;
  auto currentScript = [&]() -> CompiledScript* {
    return currentIndex < 0 ? nullptr : &scripts[static_cast<size_t>(currentIndex)];
  };
  std::string raw;
  int lineNo = 0;
  auto finish = [&]() {
    // A script without rules is allowed: it is only its end token and selects nothing.
    CompiledScript* current = currentScript();
    // Runs at a "table:" line, at a script header and at the end of the file. Resetting
    // currentIndex makes a repeated call harmless, so each script gets exactly one end token.
    if (current) current->tokens.push_back(kTokEndScript);
    currentIndex = -1;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(NormalizeLine(raw));
    if (line.empty() || line[0] == '#') continue;
    try {
      std::string name;
      if (line.rfind("table:", 0) == 0) {
        finish();
        tableName = Trim(line.substr(6));
        if (!tables.count(tableName)) throw ParseError{"unknown field table '" + tableName + "'"};
        continue;
      }
      if (IsScriptHeader(line, name)) {
        finish();
        // The vector is checked as a whole, so names must be unique across all files read into it,
        // not just within this one.
        for (const CompiledScript& s : scripts)
          if (s.name == name) throw ParseError{"script " + name + " defined twice (first in " + s.file + ")"};
        auto it = tables.find(tableName);
        // Reached when the default table is not in the map, or after a "table:" line with an
        // unknown name, since tableName has been changed by then.
        if (it == tables.end()) throw ParseError{"field table '" + tableName + "' is missing"};
        scripts.push_back(CompiledScript{name, displayName, lineNo, tableName, 0, {}});
        currentIndex = static_cast<int>(scripts.size()) - 1;
        currentBroken = false;
        continue;
      }
      CompiledScript* current = currentScript();
      size_t dot = line.find(". ");
      // The first character that is not a digit must be the dot of the first ". ", so "12. ["
      // passes, while "a. b" and a line without a number do not.
      if (dot == std::string::npos || dot == 0 || line.find_first_not_of("0123456789") != dot)
        throw ParseError{"cannot read line"};
      if (!current) throw ParseError{"rule outside a script (a script starts with its name: kName:)"};
      int number = std::stoi(line.substr(0, dot));
      // Rules are numbered from 1 without gaps within a script. After a bad line the check is off
      // until the next header: a failed rule does not advance ruleCount, so each rule behind it
      // would be reported too.
      if (!currentBroken && number != current->ruleCount + 1)
        throw ParseError{"rule " + std::to_string(number) + " out of order in " + current->name};
      std::string body = Trim(line.substr(dot + 2));
      if (body.empty() || body[0] != '[') throw ParseError{"a rule starts with its ids in brackets"};
      size_t close = FindClosingBracket(body, 0);
      if (close == std::string::npos) throw ParseError{"unclosed id list"};
      std::string ids = body.substr(1, close - 1);
      std::string rest = Trim(body.substr(close + 1));
      std::string keys;
      // Searched only behind the id list, so semicolons between ids cannot be mistaken for the
      // start of the keys.
      size_t keysAt = rest.find("; keys:");
      if (keysAt != std::string::npos) {
        keys = rest.substr(keysAt + 7);
        rest = rest.substr(0, keysAt);
      }
      // Collected apart from the script, so that a rule that fails halfway leaves no tokens behind
      // and the script holds whole rules only.
      std::vector<int> ruleTokens;
      RuleCompiler compiler(tables.at(current->table), ruleTokens);
      compiler.CompileRule(ids, rest, keys);
      current->tokens.insert(current->tokens.end(), ruleTokens.begin(), ruleTokens.end());
      current->ruleCount = number;
    } catch (const ParseError& e) {
      // Only this line is given up; reading goes on with the next one. The false result at the end
      // tells the caller that something was reported.
      diags.Add(path, lineNo, e.message);
      if (currentIndex >= 0) currentBroken = true;
    }
  }
  finish();
  return diags.messages.size() == before;
}

}  // namespace rulec
