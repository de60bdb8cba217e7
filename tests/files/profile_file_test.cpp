// The settings-file format: section selection, key lookup and value copies.
#include <gtest/gtest.h>

#include "files/profile_file.h"

namespace {

// Pins the search rules of the settings-file reader on short texts in memory. The reader holds one
// open text, a selected section and the place of the last key found; ProfileValue takes no key and
// reads from that place. The order is therefore open, select, find, read, close, and a find must
// succeed before its value is read.
TEST(ProfileFileTest, FindsKeysInTheSelectedSection) {
    OpenProfileText(L"[A]\r\nNom=Alice;\r\nVide=;\r\n\r\n[B]\r\nNom=Bob;\r\n");
    SelectProfileSection(L"[B]");
    ASSERT_TRUE(FindProfileKey(L"Nom="));
    EXPECT_EQ(ProfileValue(100), L"Bob");
    SelectProfileSection(L"[A]");
    ASSERT_TRUE(FindProfileKey(L"Vide="));
    EXPECT_EQ(ProfileValue(100), L"");
    EXPECT_FALSE(FindProfileKey(L"Absent="));
    // Choosing an absent section drops the earlier selection instead of keeping [A]. The search
    // without a section still works and takes the first match in the text.
    SelectProfileSection(L"[C]");
    EXPECT_FALSE(IsProfileSectionSelected());
    EXPECT_FALSE(FindProfileKey(L"Nom="));
    EXPECT_TRUE(FindProfileKeyAnywhere(L"Nom="));
    EXPECT_EQ(ProfileValue(100), L"Alice");
    CloseProfileFile();
}

TEST(ProfileFileTest, ValueWithoutSemicolonRunsToTheEndAndIsCut) {
    OpenProfileText(L"[A]\r\nK=abcdefghij");
    SelectProfileSection(L"[A]");
    ASSERT_TRUE(FindProfileKey(L"K="));
    wchar_t out[5];
    // The size counts the terminator, so 5 leaves room for four characters. Copying does not use
    // up the find: the full value can still be read afterwards.
    CopyProfileValue(out, 5);
    EXPECT_STREQ(out, L"abcd");
    EXPECT_EQ(ProfileValue(100), L"abcdefghij");
    CloseProfileFile();
}

TEST(ProfileFileTest, KeyIsASubstringOfLongerKeys) {
    OpenProfileText(L"[A]\r\nGrand Nom=1;\r\nNom=2;\r\n");
    SelectProfileSection(L"[A]");
    // The search meets the end of "Grand Nom=" first and so yields 1, not 2. A key that ends like
    // another is reached only if it stands earlier in its section.
    ASSERT_TRUE(FindProfileKey(L"Nom="));
    EXPECT_EQ(ProfileValue(10), L"1");
    CloseProfileFile();
}

TEST(ProfileFileTest, ByteOrderMarkIsKept) {
    OpenProfileText(L"\uFEFF[A]\r\nK=1;");
    SelectProfileSection(L"[A]");
    EXPECT_TRUE(FindProfileKey(L"K="));
    CloseProfileFile();
}

}  // namespace
