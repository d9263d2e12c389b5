// Favourite symbols and symbol hot keys as the hot key manager keeps them, the code in
// either base, and the Unicode blocks of a font's codes.
#include "dialogs/insert/InsertSymbolModel.h"

#include "foundation/text/UnicodeBlocks.h"

#include <gtest/gtest.h>

namespace {

// Runs the symbol model against a THotKeyManager whose lists of text lines are its storage. The
// model reads those lines when it is built and writes every tested edit back to them, so the cases
// check both the value a call returns and the lines left in the manager. Code formatting and block
// listing are free functions and need no manager.
TEST(InsertSymbolModelTest, FavouritesKeepOneEntryPerFontAndCode)
{
    THotKeyManager keys;
    keys.FavSymbols = {"Arial\t65", "bad line", "Symbol\t20"};
    TInsertSymbolModel model(keys);
    // "bad line" has no tab, and 20 lies below the space at 32, so just the Arial line is read.
    ASSERT_EQ(model.Favorites().size(), 1u) << "invalid lines are dropped";
    // Adding a pair already present returns its index, while the same code in another font counts
    // as a new entry.
    EXPECT_EQ(model.AddFavorite({u"Arial", 65}), 0);
    EXPECT_EQ(model.AddFavorite({u"Symbol", 65}), 1);
    EXPECT_EQ(model.AddFavorite({u"Zapf \u00e9", 169}), 2);
    // Lines dropped on reading are gone from the manager after an edit, and font names are stored
    // as UTF-8.
    EXPECT_EQ(keys.FavSymbols, (TTextLines{"Arial\t65", "Symbol\t65", "Zapf \xc3\xa9\t169"}));
    EXPECT_EQ(TInsertSymbolModel(keys).Favorites(), model.Favorites()) << "read back";
}

TEST(InsertSymbolModelTest, DeletingAFavouriteSelectsTheEntryInItsPlace)
{
    THotKeyManager keys;
    TInsertSymbolModel model(keys);
    for (uint32_t code : {65u, 66u, 67u})
        model.AddFavorite({u"Arial", code});
    // With 65, 66 and 67 stored, removing index 1 moves 67 into that place, so 1 stays selected.
    EXPECT_EQ(model.DeleteFavorite(1), 1);
    EXPECT_EQ(model.DeleteFavorite(1), 0) << "the new last one";
    EXPECT_EQ(model.DeleteFavorite(0), -1) << "none left";
    EXPECT_TRUE(keys.FavSymbols.empty());
}

TEST(InsertSymbolModelTest, CodesShowInEitherBase)
{
    EXPECT_EQ(FormatSymbolCode(65, true), "0041");
    EXPECT_EQ(FormatSymbolCode(0xABCDE, true), "abcde");
    EXPECT_EQ(FormatSymbolCode(65, false), "65");
    // Text that cannot be converted comes back as typed: 65535 converts, but 31, 65536 and "x" do
    // not.
    struct Case
    {
        const char *text;
        bool fromHex;
        const char *shown;
    } cases[] = {
        {"65", false, "0041"},   {"0041", true, "65"},      {"31", false, "31"},
        {"ffff", true, "65535"}, {"65536", false, "65536"}, {"x", false, "x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RewriteSymbolCode(c.text, c.fromHex, !c.fromHex), c.shown) << c.text;
    uint32_t code = 0;
    EXPECT_FALSE(ParseSymbolCode("", false, code));
    // One bad digit rejects the whole text; the leading 12 is not accepted on its own.
    EXPECT_FALSE(ParseSymbolCode("12a", false, code));
    EXPECT_TRUE(ParseSymbolCode("a9", true, code));
    EXPECT_EQ(code, 0xA9u);
}

TEST(InsertSymbolModelTest, ASymbolHotKeyReplacesItsEntryAndNoneRemovesIt)
{
    THotKeyManager keys;
    keys.SymbolHotKeys = {"Symbol\t65\t100"};
    TInsertSymbolModel model(keys);
    const TSymbolCell cell{u"Arial", 169};
    EXPECT_EQ(model.HotKeyText(cell), "(None)");
    model.SetHotKey(cell, 200);
    model.SetHotKey(cell, 300);
    EXPECT_EQ(keys.SymbolHotKeys, (TTextLines{"Symbol\t65\t100", "Arial\t169\t300"}));
    EXPECT_EQ(model.HotKeyOf(cell), 300u);
    // Key 0 stands for no hot key, so the Arial line goes and the Symbol line stays.
    model.SetHotKey(cell, 0);
    EXPECT_EQ(keys.SymbolHotKeys, TTextLines{"Symbol\t65\t100"});
    EXPECT_EQ(TInsertSymbolModel::HotKeyItemName(cell), "'Arial' symbol #169");
}

TEST(InsertSymbolModelTest, BlocksFollowTheCodesWithSpecialsLast)
{
    const int32_t latin = FindUnicodeBlock('A');
    const int32_t greek = FindUnicodeBlock(0x3B1);
    ASSERT_NE(latin, greek);
    // Runs of neighbouring codes share an entry, but 0xFFFC and 0xFFFD are collected at the end
    // although 'C' stands between them.
    const auto blocks = ListUnicodeBlocks({'A', 'B', 0x3B1, 0xFFFC, 'C', 0xFFFD});
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].block, latin);
    EXPECT_EQ(blocks[0].lastCode, uint32_t('B'));
    EXPECT_EQ(blocks[1].block, greek);
    EXPECT_EQ(blocks[2].block, latin) << "a block returning after another is listed again";
    EXPECT_EQ(blocks[3].block, kNoUnicodeBlock);
    EXPECT_EQ(blocks[3].firstCode, 0xFFFCu);
    EXPECT_EQ(UnicodeBlockEntryName(blocks[3]), "Specials");
}

} // namespace
