// Address books: reading, normalising and writing books, and the CSV import's column
// choice, line rules and quoted fields.
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/WriteProtection.h"

#include "output/AddressBooks.h"

#include <gtest/gtest.h>

namespace {

std::vector<WideString> Titles(const std::vector<TEnvAddress> &list)
{
    std::vector<WideString> titles;
    for (const TEnvAddress &entry : list)
        titles.push_back(entry.title);
    return titles;
}

TEST(AddressBookTest, EqualTitlesAreMergedOrNumbered)
{
    std::vector<TEnvAddress> list = {
        {u"Home", u"1 Main St\r\nSpringfield"},
        {u"home", u"1 MAIN ST\r\nspringfield"}, // the same address in other case
        {u"Home", u"2 Side Rd\r\nShelbyville"},
        {u"Home", u"3 High St\r\nCapital City"},
        {u"Home (2)", u"4 Low St\r\nOgdenville"}, // taken by then: the next free number
        {u"Aunt", u"5 Elm St"},
    };
    // Works in place and also sorts by title, so Aunt moves from last to first. Titles are settled
    // in the order given: the second entry merges into the first, the next two become (2) and (3),
    // and the "Home (2)" that follows finds its title taken and becomes (4).
    NormalizeAddressList(list);
    EXPECT_EQ(Titles(list),
              (std::vector<WideString>{u"Aunt", u"Home", u"Home (2)", u"Home (3)", u"Home (4)"}));
    EXPECT_EQ(list[1].address, u"1 Main St\r\nSpringfield") << "the first one stays";
    EXPECT_EQ(list[2].address, u"2 Side Rd\r\nShelbyville");
    EXPECT_EQ(list[4].address, u"4 Low St\r\nOgdenville") << "not Home (2) (2)";

    // A "Home (2)" that needs a new title takes the next free number, not "(2) (2)".
    std::vector<TEnvAddress> again = {{u"Home", u"a"}, {u"Home (2)", u"b"}, {u"Home (2)", u"c"}};
    NormalizeAddressList(again);
    EXPECT_EQ(Titles(again), (std::vector<WideString>{u"Home", u"Home (2)", u"Home (3)"}));
}

TEST(AddressBookTest, ReadingSkipsEmptyLinesAndIncompleteEntries)
{
    // Empty lines separate entries, and an entry needs a title line and at least one address line,
    // so "No address" is dropped. The line holding one space is not empty and stays inside Bob's
    // address. Bare LF line ends are accepted too, and the result is sorted, which puts Ann first.
    const std::vector<TEnvAddress> list =
        ParseAddressBook(u"\r\n\r\nBob\r\n1 Main St\r\n \r\nSpringfield\r\n\r\n\r\nNo address\r\n"
                         u"\r\nAnn\nElm St\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (TEnvAddress{u"Ann", u"Elm St"}));
    EXPECT_EQ(list[1], (TEnvAddress{u"Bob", u"1 Main St\r\n \r\nSpringfield"}));
    // A typed empty line is stored as one space, so the entry reads back whole.
    EXPECT_EQ(StoredAddress(u"1 Main St\r\n\r\nSpringfield"), u"1 Main St\r\n \r\nSpringfield");
    // Two empty lines in a row each get their own space; if either stayed empty, reading back
    // would end Bob's entry after "A".
    const std::vector<TEnvAddress> typed = {{u"Bob", StoredAddress(u"A\r\n\r\n\r\nB")}};
    EXPECT_EQ(ParseAddressBook(platform::Utf8ToWide(AddressBookBytes(typed))), typed);
    // Long titles and addresses are cut.
    const std::vector<TEnvAddress> cut =
        ParseAddressBook(WideString(200, u't') + u"\r\n" + WideString(600, u'a'));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].title.size(), kMaxAddressTitle);
    EXPECT_EQ(cut[0].address.size(), kMaxAddressText);
}

TEST(AddressBookTest, EncodingsOnDiskAndBack)
{
    const std::vector<TEnvAddress> ascii = {{u"Ann", u"Elm St"}, {u"Bob", u"Oak St"}};
    // Plain ASCII is written without a byte order mark, while the accented book below gets the
    // UTF-8 one. The empty line stands between entries only, not after the last.
    EXPECT_EQ(AddressBookBytes(ascii), "Ann\r\nElm St\r\n\r\nBob\r\nOak St\r\n");
    const std::vector<TEnvAddress> accented = {{u"Zo\u00e9", u"Caf\u00e9 St"}};
    EXPECT_EQ(AddressBookBytes(accented), "\xEF\xBB\xBFZo\xC3\xA9\r\nCaf\xC3\xA9 St\r\n");
    EXPECT_EQ(DecodeAddressBookText("Zo\xC3\xA9"), u"Zo\u00e9") << "valid UTF-8 without a mark";
    // A lone E9 byte followed by CR is not valid UTF-8, which is what sends the whole text to the
    // fallback.
    EXPECT_EQ(DecodeAddressBookText("Zo\xE9\r\nx"), u"Zo\u00e9\r\nx") << "else code page 1252";
    EXPECT_EQ(DecodeAddressBookText("\xEF\xBB\xBF\xE2\x82\xAC"), u"\u20ac");
}

class AddressBookFileTest : public ScratchFolders
{
};

TEST_F(AddressBookFileTest, AFailedWriteKeepsTheOldBookAndSaysSo)
{
    const std::string folder = Make("Address Books");
    const WideString path = W(folder + "/Friends.txt");
    const std::vector<TEnvAddress> old = {{u"Ann", u"Elm St"}};
    ASSERT_TRUE(SaveAddressBook(path, old));
    EXPECT_EQ(LoadAddressBook(path), old);
    {
        // The protection lasts for this block only, so the folder is writable again before the
        // book is read back and the scratch folders are cleaned up.
        WriteProtection locked(folder);
        if (!locked.Applied())
            GTEST_SKIP() << "the file system cannot protect the folder";
        const Status saved = SaveAddressBook(path, {{u"Bob", u"Oak St"}});
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.message().textId, 0);
    }
    EXPECT_EQ(LoadAddressBook(path), old);
    // A missing book reads as an empty list and not as an error.
    EXPECT_TRUE(LoadAddressBook(W(folder + "/missing.txt")).empty());
}

TEST(CsvImportTest, FilesWithoutTwoLinesOrTwoFieldsAreRefused)
{
    TCsvImport import;
    // In turn: no text, a header without a record, records of a single field, and empty lines
    // only.
    for (const char16_t *text : {u"", u"Name,Street\r\n", u"Name\r\nBob\r\n", u"\r\n\r\n"})
        EXPECT_FALSE(import.Load(text)) << platform::WideToUtf8(text);
    EXPECT_TRUE(import.Load(u"Name;Street\r\nBob;Elm St\r\n"));
}

TEST(CsvImportTest, QuotedFieldsHoldSeparatorsLineBreaksAndDoubledQuotes)
{
    // Commas and semicolons both separate fields, even within one text. A separator at the end of
    // a record adds an empty last field, and an empty line gives no record at all.
    const auto records = ParseCsvRecords(u"a,\"b, c\",\"say \"\"hi\"\"\"\r\n"
                                         u"\"two\r\nlines\";x;\r\n\r\nplain \"quote\",y\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (std::vector<WideString>{u"a", u"b, c", u"say \"hi\""}));
    EXPECT_EQ(records[1], (std::vector<WideString>{u"two\r\nlines", u"x", u""}));
    EXPECT_EQ(records[2], (std::vector<WideString>{u"plain \"quote\"", u"y"}))
        << "a quote inside an unquoted field stays part of it";
}

TEST(CsvImportTest, EnglishContactHeadersGiveFourLines)
{
    TCsvImport import;
    ASSERT_TRUE(import.Load(
        u"Name,E-mail,Home Street,Home City,Home Postal Code,Home State,Home Country/Region\r\n"
        u"Bob Smith,bob@example.org,1 Main St,Springfield,12345,IL,USA\r\n"
        u"Only Name,,,,,,\r\n"
        u",,,,,,Nowhere\r\n"));
    EXPECT_EQ(import.Digits(), "011223");
    EXPECT_EQ(import.Chosen().size(), 6u);
    EXPECT_EQ(import.ComposeAddress(0), u"Bob Smith\r\n1 Main St Springfield\r\n12345 IL\r\nUSA");
    EXPECT_TRUE(import.NameOnly(1));
    const std::vector<TEnvAddress> entries = import.Entries();
    ASSERT_EQ(entries.size(), 2u) << "the name-only record is skipped";
    EXPECT_EQ(entries[0].title, u"Bob Smith");
    // Without a name the title is taken from the address. The lines above the country have columns
    // but no values in this record, so they vanish and leave no blank lines.
    EXPECT_EQ(entries[1], (TEnvAddress{u"Nowhere", u"Nowhere"}));
}

TEST(CsvImportTest, TheFrenchPresetAndTheStoredChoice)
{
    const char16_t *french = u"Nom,Rue (domicile),Ville (domicile),Code postal (domicile),"
                             u"D\u00e9partement (domicile),Pays/r\u00e9gion (domicile)\r\n"
                             u"Jean Dupont,1 rue de Paris,Lyon,69001,Rh\u00f4ne,France\r\n";
    TCsvImport import;
    ASSERT_TRUE(import.Load(french));
    EXPECT_EQ(import.Digits(), "01223");
    // The preset sets its own order: the postal code comes before the city although the file has
    // it after, and the department column is not chosen.
    EXPECT_EQ(import.Chosen(),
              (std::vector<WideString>{u"Nom", u"Rue (domicile)", u"Code postal (domicile)",
                                       u"Ville (domicile)", u"Pays/r\u00e9gion (domicile)"}));
    EXPECT_EQ(import.ComposeAddress(0), u"Jean Dupont\r\n1 rue de Paris\r\n69001 Lyon\r\nFrance");

    // A stored choice naming columns of the file wins; bad digits fall back to pairs.
    ASSERT_TRUE(import.Load(french, {u"Nom", u"Ville (domicile)"}, "02"));
    EXPECT_EQ(import.Digits(), "02");
    // No chosen column has digit 1, so that line is kept as a space; this differs from a line
    // whose columns are merely empty in the record.
    EXPECT_EQ(import.ComposeAddress(0), u"Jean Dupont\r\n \r\nLyon") << "a skipped line is a space";
    ASSERT_TRUE(import.Load(french, {u"Nom", u"Rue (domicile)", u"Ville (domicile)"}, "10x"));
    EXPECT_EQ(import.Digits(), "001");
    ASSERT_TRUE(import.Load(u"A,B\r\n1,2\r\n", {u"Nom"}, "0"));
    EXPECT_TRUE(import.Chosen().empty()) << "a stored column the file lacks: no choice";
}

TEST(CsvImportTest, CheckingRebuildsTheDigitsAndAMoveKeepsThemFromZero)
{
    TCsvImport import;
    ASSERT_TRUE(import.Load(u"A,B,C,D,E\r\n1,2,3,4,5\r\n"));
    EXPECT_TRUE(import.Chosen().empty());
    // Checked out of order on purpose: the chosen columns still come out in file order.
    for (const char16_t *column : {u"D", u"A", u"B", u"E", u"C"})
        import.SetChecked(column, true);
    EXPECT_EQ(import.Chosen(), (std::vector<WideString>{u"A", u"B", u"C", u"D", u"E"}));
    // The digits are rebuilt from the number of chosen columns, so checking or unchecking one
    // replaces the earlier line layout: five give 01123, four give 0112.
    EXPECT_EQ(import.Digits(), "01123");
    import.SetChecked(u"C", false);
    EXPECT_EQ(import.Digits(), "0112");
    // Dropping A onto line 2 after the boxes there: the digits are lowered together until
    // B's line is the first again.
    import.Move(0, 2, 5);
    EXPECT_EQ(import.Chosen(), (std::vector<WideString>{u"B", u"D", u"E", u"A"}));
    EXPECT_EQ(import.Digits(), "0011");
    EXPECT_EQ(import.ComposeAddress(0), u"2 4\r\n5 1");
}

} // namespace
