// The Format Palette: the built-in items, the name rules, numbering of new items, delete,
// move and restore with their questions, the Format Brush the palette loads and recognises,
// the sample format, the stored setting and the drawn samples.
#include "DocumentServicesFixture.h"

#include "dialogs/board/FormatPaletteActions.h"
#include "dialogs/board/TFormatPalette.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "editing/FormatBrush.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/ModalResult.h"
#include "foundation/TMessageBoxModel.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Unicode.h"
#include "tests/support/AnsweringMessageBox.h"

#include <QImage>

#include <map>

namespace {

// Stands in for the settings file. Values are kept under "section/name", and the map is public so
// that a test can see whether anything was written at all.
class MemorySettings : public TSettingsStorage
{
public:
    // The section stays in force for later reads and writes, so select it before calling Save;
    // otherwise the key starts with a bare slash.
    void SelectSection(std::string_view name) override { section_ = name; }
    AnsiString ReadString(std::string_view name, std::string_view def) override
    {
        auto it = values.find(section_ + "/" + AnsiString(name));
        return it == values.end() ? AnsiString(def) : it->second;
    }
    void WriteString(std::string_view name, std::string_view value) override
    {
        values[section_ + "/" + AnsiString(name)] = value;
    }

    std::map<AnsiString, AnsiString> values;

private:
    AnsiString section_;
};

// The selected row and the Format Brush are reached through functions that return references to
// shared state, not through the palette. They outlive a test, so the fixture resets the row on
// entry and the brush on exit.
class FormatPaletteTest : public DocumentServicesFixture
{
protected:
    FormatPaletteTest()
    {
        RegisterRtfWriter(); // the program registers it at start-up
        palette.Load();
        FormatPaletteSelectedRow() = 0;
    }
    // Assigning a default brush empties it, so a format loaded by one test can't be recognised in
    // the next.
    ~FormatPaletteTest() override { FormatBrush() = TFormatBrush{}; }

    // Reads the palette anew at each call, so the result shows the order after any add, delete,
    // move or rename. A kept copy would not follow.
    std::vector<AnsiString> Names()
    {
        std::vector<AnsiString> names;
        for (int32_t row = 0; row < palette.ItemCount(); ++row)
            names.push_back(platform::WideToUtf8(palette.Item(row).Name));
        return names;
    }
    // Counts the attributes that have a value, each comparison adding 0 or 1. An explicit 0 counts
    // as set, which is how the tests tell "turned off" from "left alone".
    int32_t SetCount(const TCharAttrs &attrs)
    {
        int32_t count = 0;
        for (int32_t a = 0; a < kCharAttrCount; ++a)
            count += attrs[a] != kUnsetCharAttr;
        return count;
    }

    TFormatPalette palette;
    std::vector<AnsiString> messages;
    int32_t answer = mrYes;
    // Records each question and replies with the current value of answer, so a test can switch
    // between Yes and No midway. It is declared after messages and answer because members are
    // destroyed in reverse order, and the handler uses both through this.
    AnsweringMessageBox boxes{[this](TMessageBoxModel &box) -> std::optional<int32_t> {
        messages.push_back(box.Text());
        return answer;
    }};
};

TEST_F(FormatPaletteTest, TheBuiltInPaletteHoldsTheTwentyTwoFormats)
{
    const std::vector<AnsiString> expected{"No formatting",    "Bold",
                                           "Italic",           "Bold Italic",
                                           "Bold Red",         "Underline",
                                           "Strikethrough",    "Arial",
                                           "Verdana",          "Times New Roman",
                                           "Font Size 8pt",    "Font Size 10pt",
                                           "Font Size 12pt",   "Font Size 14pt",
                                           "Condensed",        "Expanded",
                                           "Internet Address", "Shadow",
                                           "Outline",          "Shadow+Outline",
                                           "Embossed",         "Engraved"};
    EXPECT_EQ(Names(), expected);
    EXPECT_FALSE(palette.Modified());
    EXPECT_EQ(SetCount(palette.Item(0).CharAttrs), 0) << "no formatting sets nothing";
    // Sizes are half-points, so 16 is 8 pt and 24 is 12 pt. Colours hold red in the lowest byte:
    // 0x0000FF is the red of "Bold Red", and 0xFF0000 is blue.
    const struct
    {
        int32_t row;
        TCharAttr attr;
        int32_t value;
    } cases[] = {
        {1, caBold, 1},          {4, caColor, 0x0000FF}, {10, caSize, 16},
        {12, caSize, 24},        {14, caSpacing, -5},    {15, caSpacing, 5},
        {16, caColor, 0xFF0000}, {20, caEmboss, 1},      {21, caEngrave, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(palette.Item(c.row).CharAttrs[c.attr], c.value) << Names()[c.row];
    EXPECT_EQ(SetCount(palette.Item(1).CharAttrs), 1) << "Bold sets bold alone";
    // The record holds a font number that only the font manager can turn into a name. The null
    // check has to stop the test, because the next line dereferences the result.
    const TRegFont *times = FontManager().Font(palette.Item(9).CharAttrs[caFont]);
    ASSERT_NE(times, nullptr) << "the font given inside the style's overrides";
    EXPECT_EQ(times->name, u"Times New Roman");
}

TEST_F(FormatPaletteTest, NamesAreCheckedAgainstLengthBlankAndTheOtherItems)
{
    // The row is the item being renamed. It is left out of the comparison, so "BOLD" is fine for
    // row 1 but "bold" is refused for row 2. The two long names sit on either side of the limit of
    // 255.
    const struct
    {
        WideString name;
        int32_t row;
        const char *refusal; // part of the message, nullptr when accepted
    } cases[] = {
        {WideString(255, u'x'), 0, nullptr},
        {WideString(256, u'x'), 0, "longer than 255 characters"},
        {u"", 0, "This value cannot be blank."},
        {u"BOLD", 1, nullptr}, // its own name in other case
        {u"bold", 2, "already includes a format with the \"bold\" name."},
        {u"Brand new", 2, nullptr},
    };
    for (const auto &c : cases) {
        // The recorder keeps adding to the list, so it is emptied for each row; the count of one
        // below then belongs to this name alone.
        messages.clear();
        const bool ok = ValidateFormatPaletteName(palette, c.row, c.name);
        EXPECT_EQ(ok, c.refusal == nullptr) << c.name.size();
        if (c.refusal) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.refusal), AnsiString::npos) << messages[0];
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST_F(FormatPaletteTest, NewItemsTakeTheSmallestFreeFormatNumber)
{
    // The built-in items fill rows 0 to 21, so these two land in rows 22 and 23 as "Format 1" and
    // "Format 2".
    AddFormatPaletteItem(palette, nullptr);
    AddFormatPaletteItem(palette, nullptr);
    EXPECT_EQ(Names().back(), "Format 2");
    EXPECT_EQ(FormatPaletteSelectedRow(), 23) << "the new item is selected";
    EXPECT_TRUE(palette.Modified());
    EXPECT_EQ(SetCount(palette.Item(23).CharAttrs), 0);
    // Renaming frees number 1 and takes number 3 in other letter case; deleting row 23 then frees
    // number 2. The next items must become "Format 1", "Format 2" and, with 3 taken, "Format 4".
    palette.Item(22).Name = u"FORMAT 3";
    // Delete takes no row and works on the shared selection, so the row has to be selected first.
    FormatPaletteSelectedRow() = 23;
    ASSERT_TRUE(DeleteFormatPaletteItem(palette));
    TCharAttrs bold;
    ClearCharAttrs(bold);
    bold[caBold] = 1;
    AddFormatPaletteItem(palette, &bold);
    EXPECT_EQ(Names().back(), "Format 1") << "the renamed item freed its number";
    EXPECT_EQ(palette.Item(23).CharAttrs[caBold], 1) << "a picked format is copied";
    AddFormatPaletteItem(palette, nullptr);
    AddFormatPaletteItem(palette, nullptr);
    EXPECT_EQ(Names().back(), "Format 4") << "\"FORMAT 3\" counts whatever its case";
}

TEST_F(FormatPaletteTest, DeleteMoveAndRestoreKeepASensibleSelection)
{
    answer = mrNo;
    FormatPaletteSelectedRow() = 3;
    EXPECT_FALSE(DeleteFormatPaletteItem(palette));
    EXPECT_EQ(palette.ItemCount(), 22) << "No keeps the item";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Are you sure that you want to delete the highlighted format?");

    // The same call now goes through. Row 3, "Bold Italic", disappears and "Bold Red" moves up
    // from row 4 into its place.
    answer = mrYes;
    ASSERT_TRUE(DeleteFormatPaletteItem(palette));
    EXPECT_EQ(Names()[3], "Bold Red");
    EXPECT_EQ(FormatPaletteSelectedRow(), 3) << "the same row";
    // After the first deletion 21 items remain, so row 20 is the last. Deleting it leaves rows 0
    // to 19, and the selection has to step back to stay on an item.
    FormatPaletteSelectedRow() = 20;
    ASSERT_TRUE(DeleteFormatPaletteItem(palette));
    EXPECT_EQ(FormatPaletteSelectedRow(), 19) << "the new last row";

    FormatPaletteSelectedRow() = 0;
    EXPECT_FALSE(MoveFormatPaletteItem(palette, -1)) << "nothing above the first";
    ASSERT_TRUE(MoveFormatPaletteItem(palette, 1));
    EXPECT_EQ(Names()[0], "Bold");
    EXPECT_EQ(Names()[1], "No formatting");
    EXPECT_EQ(FormatPaletteSelectedRow(), 1) << "the selection follows the item";
    FormatPaletteSelectedRow() = palette.ItemCount() - 1;
    EXPECT_FALSE(MoveFormatPaletteItem(palette, 1)) << "nothing below the last";
    // Each style's paragraph record carries the style's own index. Deleting and moving shift the
    // styles, so these numbers must be rewritten or an item would name its neighbour.
    EXPECT_EQ(palette.Document().Styles()[2].ParAttrs.Style, 2) << "styles renumbered";

    // Earlier questions are still in the list; without this, at(0) would return the deletion's
    // question.
    messages.clear();
    ASSERT_TRUE(ResetFormatPalette(palette));
    EXPECT_EQ(messages.at(0), "Are you sure that you want to restore the default Format Palette?");
    EXPECT_EQ(palette.ItemCount(), 22);
    EXPECT_EQ(Names()[0], "No formatting");
    // Restoring also clears the modified mark, which decides whether the palette is stored.
    EXPECT_FALSE(palette.Modified());
    EXPECT_EQ(FormatPaletteSelectedRow(), 0);
}

TEST_F(FormatPaletteTest, EditsCopyBackOnOkOnly)
{
    TFormatPaletteEditors editors;
    bool ok = false;
    editors.Font = [&](TCharAttrs &attrs) {
        attrs[caItalic] = 1;
        return ok;
    };
    editors.Paragraph = [&](TParAttrs &attrs) {
        attrs.Alignment = 1;
        attrs.Style = 7; // the dialog's record; the item keeps naming itself
        return ok;
    };
    editors.Name = [&](WideString &name, const std::function<bool(const WideString &)> &check) {
        name = u"Strong";
        // The name check runs only on OK, because && stops at a false ok. A cancelled edit
        // therefore can't bring up a refusal message.
        return ok && check(name);
    };
    FormatPaletteSelectedRow() = 1;
    for (int32_t command :
         {kCmdEditFormatPaletteFont, kCmdEditFormatPaletteParagraph, kCmdEditFormatPaletteName})
        EXPECT_FALSE(EditFormatPaletteItem(palette, command, editors));
    EXPECT_EQ(palette.Item(1).CharAttrs[caItalic], kUnsetCharAttr) << "Cancel changes nothing";
    EXPECT_EQ(Names()[1], "Bold");
    EXPECT_FALSE(palette.Modified());
    // The editors captured ok by reference, so the same three now answer OK without being rebuilt.
    ok = true;
    for (int32_t command :
         {kCmdEditFormatPaletteFont, kCmdEditFormatPaletteParagraph, kCmdEditFormatPaletteName})
        EXPECT_TRUE(EditFormatPaletteItem(palette, command, editors));
    EXPECT_EQ(palette.Item(1).CharAttrs[caItalic], 1);
    EXPECT_EQ(palette.Item(1).ParAttrs.Alignment, 1);
    // The paragraph editor wrote 7, yet the item at row 1 still names style 2. OK copies the
    // paragraph settings back but keeps the item's own style number.
    EXPECT_EQ(palette.Item(1).ParAttrs.Style, 2);
    EXPECT_EQ(Names()[1], "Strong");
    EXPECT_TRUE(palette.Modified());
    // With -1 the selection points at no item, and the command has to return before it looks one
    // up, even though the editor would answer OK.
    FormatPaletteSelectedRow() = -1;
    EXPECT_FALSE(EditFormatPaletteItem(palette, kCmdEditFormatPaletteFont, editors))
        << "no selected row, no edit";
}

TEST_F(FormatPaletteTest, TheBrushHoldsAnItemWithoutStyleAndList)
{
    // Set before loading, because the brush takes its copy of the item in LoadFormatBrush.
    palette.Item(4).ParAttrs.Alignment = 2;
    palette.LoadFormatBrush(4);
    const TFormatBrush &brush = FormatBrush();
    EXPECT_TRUE(brush.CharFormatFilled);
    EXPECT_EQ(brush.CharAttrs[caBold], 1);
    EXPECT_EQ(brush.ParAttrs.Alignment, 2);
    // The brush carries the look of an item only. Keeping the style or list would tie painted text
    // to the palette's own document, whose numbers mean nothing elsewhere.
    EXPECT_TRUE(IsParAttrUnset(brush.ParAttrs, pfStyle));
    EXPECT_TRUE(IsParAttrUnset(brush.ParAttrs, pfList));
    EXPECT_TRUE(palette.IsItemInFormatBrush(4));
    EXPECT_FALSE(palette.IsItemInFormatBrush(1)) << "bold alone differs";
    // The palette compares contents and doesn't remember which row it loaded, so one added
    // attribute is enough for the item to stop matching.
    FormatBrush().CharAttrs[caItalic] = 1;
    EXPECT_FALSE(palette.IsItemInFormatBrush(4)) << "a changed brush";
    FormatBrush() = TFormatBrush{};
    // Row 0 sets no attributes, so comparing attributes alone could take an empty brush for it.
    // This guards that case.
    EXPECT_FALSE(palette.IsItemInFormatBrush(0)) << "an empty brush holds nothing";
}

TEST_F(FormatPaletteTest, SamplesUseArialForSymbolFontsAndHoldTheSize)
{
    TFontManager &fonts = FontManager();
    const int32_t arial = int32_t(fonts.ArialFont());
    const int32_t symbol = int32_t(fonts.SymbolFont());
    const int32_t times = int32_t(fonts.DefaultFont());
    // Sizes are in half-points and are held between 8 and 28, that is 4 pt to 14 pt; 28 itself
    // passes unchanged. An item without font or size is shown in Arial at 22, which is 11 pt.
    const struct
    {
        int32_t font, size;
        int32_t shownFont, shownSize;
    } cases[] = {
        {kUnsetCharAttr, kUnsetCharAttr, arial, 22},
        {symbol, 144, arial, 28}, // 72 pt shows at 14 pt
        {times, 6, times, 8},     // 3 pt at 4 pt
        {times, 28, times, 28},
    };
    for (const auto &c : cases) {
        TCharAttrs item;
        ClearCharAttrs(item);
        item[caFont] = c.font;
        item[caSize] = c.size;
        const TCharAttrs shown = TFormatPalette::SampleCharFormat(item);
        EXPECT_EQ(shown[caFont], c.shownFont) << c.font;
        EXPECT_EQ(shown[caSize], c.shownSize) << c.size;
    }
}

TEST_F(FormatPaletteTest, OnlyAChangedPaletteIsStoredAndItReadsBack)
{
    MemorySettings file;
    file.SelectSection("General");
    // Save writes nothing for an unmodified palette, so the map must still be empty, without even
    // a blank entry.
    palette.Save(file);
    EXPECT_TRUE(file.values.empty()) << "the built-in palette is not stored";

    TCharAttrs format;
    ClearCharAttrs(format);
    format[caItalic] = 1;
    format[caSize] = 30;
    AddFormatPaletteItem(palette, &format);
    // The high byte is the key's letter, 0x4A for J, and the low byte 06 holds Ctrl and Alt.
    palette.Item(22).HotKey = 0x4A06; // Ctrl+Alt+J
    palette.Item(22).Name = palette.Item(22).DisplayName = u"Quote";
    palette.Save(file);
    ASSERT_EQ(file.values.count("General/FormatPalette"), 1u);
    const AnsiString stored = file.values["General/FormatPalette"];
    EXPECT_EQ(stored.find('\n'), AnsiString::npos) << "one line";

    TFormatPalette again;
    // The source of the setting has to be in place before Load, which reads it. The lambda refers
    // to the local string, so that string must outlive the call.
    again.Inputs.Setting = [&] { return stored; };
    again.Load();
    EXPECT_TRUE(again.Modified());
    ASSERT_EQ(again.ItemCount(), 23);
    EXPECT_EQ(again.Item(22).Name, u"Quote");
    EXPECT_EQ(again.Item(22).HotKey, 0x4A06u);
    EXPECT_EQ(again.Item(22).CharAttrs[caItalic], 1);
    EXPECT_EQ(again.Item(22).CharAttrs[caSize], 30);
    // Only italic and size were given, so a count of 2 shows that reading back doesn't fill the
    // other attributes with defaults.
    EXPECT_EQ(SetCount(again.Item(22).CharAttrs), 2) << "unset stays unset";
    EXPECT_EQ(again.FindItemByHotKey(0x4A06), 22);
    EXPECT_EQ(again.Item(9).Name, u"Times New Roman");

    ASSERT_TRUE(ResetFormatPalette(again));
    MemorySettings after;
    after.SelectSection("General");
    again.Save(after);
    EXPECT_TRUE(after.values.empty()) << "restored: the setting is dropped";

    TFormatPalette broken;
    // Text that can't be read must not leave the palette empty or half filled. It also stays
    // unmodified, so a later Save wouldn't store the fallback as if the user had made it.
    broken.Inputs.Setting = [] { return AnsiString("not rtf at all"); };
    broken.Load();
    EXPECT_EQ(broken.ItemCount(), 22) << "an unreadable setting gives the built-in palette";
    EXPECT_FALSE(broken.Modified());
}

TEST_F(FormatPaletteTest, SamplesAreMeasuredAndFramedAsTheirState)
{
    // Without an image DrawItem only measures and returns the width, so no drawing surface is
    // needed to size the list.
    const int32_t shortWidth = palette.DrawItem(1, nullptr, {});
    const int32_t longWidth = palette.DrawItem(16, nullptr, {});
    EXPECT_GT(shortWidth, 10);
    EXPECT_GT(longWidth, shortWidth);
    TFormatPaletteDrawing with;
    with.WithHotKey = true;
    palette.Item(1).HotKey = 0x4206; // Ctrl+Alt+B
    EXPECT_GT(palette.DrawItem(1, nullptr, with), shortWidth) << "the key is named";

    QImage image(200, 30, QImage::Format_RGB32);
    // The first colour is at the left edge, column 0, and the second one pixel further in. A plain
    // item has a white ring around a grey one, a selected item leaves the outer ring alone, and an
    // item in the brush is red in both.
    const struct
    {
        bool selected, inBrush;
        QRgb corner, inner;
    } cases[] = {
        {false, false, qRgb(255, 255, 255), qRgb(192, 192, 192)},
        {true, false, qRgb(0, 255, 0), qRgb(0, 0, 255)}, // the outer ring is the list's
        {false, true, qRgb(255, 0, 0), qRgb(255, 0, 0)},
    };
    for (const auto &c : cases) {
        // Green is used by none of the frames, so a pixel that is still green was not painted. The
        // selected row relies on this for its outer ring.
        image.fill(Qt::green);
        TFormatPaletteDrawing how;
        how.Rect = {0, 0, 200, 30};
        how.Selected = c.selected;
        how.InBrush = c.inBrush;
        palette.DrawItem(1, &image, how);
        EXPECT_EQ(image.pixel(0, 15), c.corner) << c.selected << c.inBrush;
        EXPECT_EQ(image.pixel(1, 15), c.inner) << c.selected << c.inBrush;
        bool text = false;
        // Looks for one dark pixel, grey level below 100, away from the frame's rows. The text
        // flag in both conditions ends the two loops together at the first hit.
        for (int x = 10; x < 60 && !text; ++x)
            for (int y = 2; y < 28 && !text; ++y)
                text = qGray(image.pixel(x, y)) < 100;
        EXPECT_TRUE(text) << "the name is drawn from 10 pixels in";
    }
}

} // namespace
