/*
 * Covers two sources of id/text pairs: the packed binary table, searched by id or copied into a
 * list, and the localized replacement file, parsed line by line. Damage is handled differently in
 * each. A broken packed table loses only the texts that cannot be read, while a malformed
 * replacement line empties the whole result.
 */
#include "foundation/text/PackedTextTable.h"

#include "PackTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kCommands =
    PackTable({{100, "Create a new document"}, {120, "Open document"}, {212200, "Font size"}});

TEST(PackedTextTable, LooksUpIdsByBinarySearch)
{
    EXPECT_EQ(LookUpPackedText(kCommands, 100), "Create a new document");
    EXPECT_EQ(LookUpPackedText(kCommands, 120), "Open document");
    EXPECT_EQ(LookUpPackedText(kCommands, 212200), "Font size");
    // Below the first id, between two ids, above the last one, and negative.
    for (int32_t absent : {99, 110, 212201, -5})
        EXPECT_EQ(LookUpPackedText(kCommands, absent), "") << absent;
}

TEST(PackedTextTable, DamagedTablesGiveEmptyTexts)
{
    EXPECT_EQ(LookUpPackedText("", 100), "");
    // The count and three ids fill 16 bytes, so 20 bytes keep only the first entry word and no
    // text.
    EXPECT_EQ(LookUpPackedText(kCommands.substr(0, 20), 100), "") << "entries cut off";
    // The missing three bytes belong to "Font size", the last text; earlier texts stay readable.
    std::string pointsOutside = kCommands.substr(0, kCommands.size() - 3);
    EXPECT_EQ(LookUpPackedText(pointsOutside, 212200), "") << "text runs past the end";
    EXPECT_EQ(LookUpPackedText(pointsOutside, 100), "Create a new document");
}

TEST(PackedTextTable, FillsAListInTableOrderWithoutPack)
{
    // The old entry must disappear, since filling replaces the list.
    std::vector<std::pair<AnsiString, int32_t>> list{{"stale", 1}};
    FillListFromTextTable(kCommands, list, ptNone);
    EXPECT_EQ(list,
              (std::vector<std::pair<AnsiString, int32_t>>{
                  {"Create a new document", 100}, {"Open document", 120}, {"Font size", 212200}}));
    EXPECT_EQ(GetResourceTextById(kCommands, 120, ptNone), "Open document");
}

TEST(PackedTextTable, ReplacementLinesGiveIdsAndTextsInFileOrder)
{
    // The byte order mark and lines without a tilde are skipped, and a semicolon starts a comment.
    // The first tilde splits id from text, later ones belong to the text, and a repeated id is
    // kept.
    TLocalizedTextTable table = ParseLocalizedTextTable("\xEF\xBB\xBF"
                                                        "; translated names\r\n"
                                                        " 120 ~  Ouvrir ; comment\r\n"
                                                        "no tilde here\n"
                                                        "\n"
                                                        "100~Nouveau ~ document~\n"
                                                        "120~Second\n");
    EXPECT_EQ(table.ids, (std::vector<int32_t>{120, 100, 120}));
    EXPECT_EQ(table.texts, (std::vector<AnsiString>{"Ouvrir", "Nouveau ~ document~", "Second"}));
}

TEST(PackedTextTable, OneBadReplacementLineVoidsTheTable)
{
    // Each file starts with a good line that must be dropped too. Once a line has a tilde, an
    // empty or non-numeric id or an empty text makes it bad.
    for (const char *file :
         {"100~Nouveau\nabc~Ouvrir\n", "100~Nouveau\n120~  ; empty after comment\n",
          "100~Nouveau\n~Ouvrir\n", "100~Nouveau\n12x~Ouvrir\n"}) {
        TLocalizedTextTable table = ParseLocalizedTextTable(file);
        EXPECT_TRUE(table.ids.empty()) << file;
        EXPECT_TRUE(table.texts.empty()) << file;
    }
}

} // namespace
