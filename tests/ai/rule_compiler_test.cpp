// The rule compiler as the build runs it: good files compile, and a line it
// cannot read fails the run with the file and line named.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The tool sits in the build folder beside the test output folder.
fs::path RulecPath() { return fs::path(QUORVIN_TEST_OUTPUT_DIR).parent_path() / "tools" / "rulec" / "rulec"; }

// The status is what std::system returned, whose encoding depends on the platform, so the tests
// compare it only with zero.
struct Result {
  int status;
  std::string errors;
};

// Runs the tool through the shell and reads back what it wrote to stderr. WriteScripts must come
// first: it also creates the rulec folder that errors.txt is redirected into.
Result RunRulec(const fs::path& cardDir) {
  fs::path root = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "rulec";
  fs::path errors = root / "errors.txt";
  std::string command = RulecPath().string() + " " + std::string(QUORVIN_DATA_DIR) + "/rules/fields " +
                        cardDir.string() + " " + (root / "no-bidding").string() + " " +
                        (root / "out").string() + " 2> " + errors.string();
  // The redirection truncates errors.txt, so messages of an earlier run are not read again.
  int status = std::system(command.c_str());
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  return {status, text.str()};
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the tool opens it. Writing again under the same name replaces the content.
fs::path WriteScripts(const std::string& name, const std::string& content) {
  fs::path dir = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "rulec" / name;
  fs::create_directories(dir);
  std::ofstream(dir / "scripts.txt") << content;
  return dir;
}

class RuleCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!fs::exists(RulecPath())) GTEST_SKIP() << "rulec not built at " << RulecPath();
  }
};

TEST_F(RuleCompilerTest, CompilesTheNotation) {
  fs::path dir = WriteScripts("good",
                              "# every form of the notation\n"
                              "`kSample` (a comment):\n"
                              "1. [20537 if f5=0; 20560 if f217[70]=1] f550=1, (f367=0 or f69!=0), f2<=5; "
                              "keys: max f238[100], min f2, min (anti-squeeze) f3, min if high contract, else max f4\n"
                              "2. [no text] always\n"
                              "3. [0] CardSuit=Param200, IsTopOfSuit, PartnerMin[70] ≤ 1 and f76-f406+2>=f3\n");
  Result r = RunRulec(dir);
  EXPECT_EQ(r.status, 0) << r.errors;
}

// A nonzero status alone could come from another failure, so the message must also hold the place
// and the reason.
TEST_F(RuleCompilerTest, UnreadableLinesFailNamingFileAndLine) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Field 206 is the 90% member of the triple that starts at 205, field 4 has a single value and
  // takes no level, and 2031 ends a rule in the token stream. The last case starts its numbering
  // at 2.
  const Case cases[] = {
      {"1. [20500] f3=1, f2>", "missing operand"},
      {"1. [20500] f206=1", "inside a level triple"},
      {"1. [20500] f4[70]=1", "a level applies only"},
      {"1. [20500] NoSuchField=1", "unknown field"},
      {"1. [20500] f3=2031", "control token"},
      {"1. [20500] f3=1 or f4=1", "parentheses"},
      {"1. [20500] f3=1; keys: biggest f3", "cannot read key"},
      {"this is not a rule", "cannot read line"},
      {"2. [20500] f3=1", "out of order"},
  };
  for (const Case& c : cases) {
    fs::path dir = WriteScripts("bad", std::string("`kBad`:\n") + c.line + "\n");
    Result r = RunRulec(dir);
    EXPECT_NE(r.status, 0) << c.line;
    EXPECT_NE(r.errors.find("scripts.txt:2: "), std::string::npos) << c.line << " -> " << r.errors;
    EXPECT_NE(r.errors.find(c.reason), std::string::npos) << c.line << " -> " << r.errors;
  }
}

}  // namespace
