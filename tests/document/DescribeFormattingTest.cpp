/*
 * Checks the text that describes a set of character or paragraph formats. Each case sets a few
 * attributes on a cleared set, passes it to DescribeFormatting with a separator and option flags,
 * and compares the whole string. Attributes left unset add nothing to the text, while ones set to
 * zero can add a negative phrase. The fixture supplies the font manager and a fixed unit of
 * inches, on which font names and lengths in the expected strings depend.
 */
#include "document/DescribeFormatting.h"

#include "document/TBorderSet.h"
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/MeasureUnits.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/DeviceContext.h"
#include "tests/support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

TCharAttrs Chars(const std::function<void(TCharAttrs &)> &set)
{
    TCharAttrs attrs;
    // Clearing first marks the attributes as unset, so that only what the callback sets can appear
    // in the description.
    ClearCharAttrs(attrs);
    set(attrs);
    return attrs;
}

TParAttrs Pars(const std::function<void(TParAttrs &)> &set)
{
    TParAttrs attrs;
    ClearParAttrs(attrs);
    set(attrs);
    return attrs;
}

// Members are destroyed in reverse order, so the device context goes before the image it draws on,
// and the installed unit is withdrawn before the object it refers to. The font manager is
// destroyed earlier still, in TearDown, while its measuring context exists.
class DescribeFormattingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to be there before the image, the device context and the font
        // manager that measures with it.
        EnsureGuiApp();
        image_ = std::make_unique<QImage>(64, 64, QImage::Format_RGB32);
        measuring_ = std::make_unique<platform::DeviceContext>(*image_);
        CreateFontManager(*measuring_);
    }
    void TearDown() override { DestroyFontManager(); }

private:
    FixedMeasureUnit inches_{TMeasureUnit::Inch};
    // Inches are fixed for the length of a test, so the expected indents and tab stops do not
    // depend on the unit set elsewhere.
    ScopedService<MeasureUnitSource> installedUnit_{MeasureUnitSourceSlot(), inches_};
    std::unique_ptr<QImage> image_;
    std::unique_ptr<platform::DeviceContext> measuring_;
};

TEST_F(DescribeFormattingTest, CharacterFormats)
{
    // The font attribute holds the font manager's number for a font, not its name, so the number
    // has to be fetched after SetUp has created the manager.
    const int32_t times = FontManager().GetFont(u"Times New Roman", 1);
    struct Case
    {
        TCharAttrs chars;
        // The flags vary the wording. dfNonBreakingBlanks turns the blanks inside a font name into
        // U+00A0. dfColorValues puts a colour's number between two \x13 bytes before its name:
        // 0x0000FF has red in the lowest byte and gives 255 and Red, while the automatic colour
        // gets no number.
        uint32_t options;
        const char *expected;
    } cases[] = {
        {Chars([](TCharAttrs &a) { a[caBold] = 1; }), 0, "bold"},
        {Chars([](TCharAttrs &a) {
             a[caBold] = 0;
             a[caItalic] = 1;
         }),
         0, "not bold; italic"},
        {Chars([times](TCharAttrs &a) {
             a[caFont] = times;
             // Sizes are in half points: 21 gives 10.5 pt.
             a[caSize] = 21;
         }),
         0, "font: Times New Roman; font size: 10.5 pt"},
        {Chars([times](TCharAttrs &a) { a[caFont] = times; }), dfNonBreakingBlanks,
         "font: Times\xC2\xA0New\xC2\xA0Roman"},
        {Chars([](TCharAttrs &a) {
             // Both strike attributes off are summed up as one "not strike"; with dfNegativeStates
             // each gets its own phrase.
             a[caStrike] = 0;
             a[caDoubleStrike] = 0;
         }),
         0, "not strike"},
        {Chars([](TCharAttrs &a) {
             // The single strike being off is not mentioned when the double one is on.
             a[caStrike] = 0;
             a[caDoubleStrike] = 1;
         }),
         0, "double strike"},
        {Chars([](TCharAttrs &a) {
             a[caStrike] = 0;
             a[caDoubleStrike] = 0;
         }),
         dfNegativeStates, "not strike; not double strike"},
        {Chars([](TCharAttrs &a) {
             a[caUnderline] = 0;
             a[caSmallCaps] = 1;
             a[caEngrave] = 0;
         }),
         0, "not underline; small caps; no engrave"},
        {Chars([](TCharAttrs &a) { a[caHighlight] = static_cast<int32_t>(0xFE000000); }), 0,
         "highlight color: (None)"},
        {Chars([](TCharAttrs &a) { a[caHighlight] = kAutoColor; }), 0, "highlight color: (Any)"},
        {Chars([](TCharAttrs &a) { a[caColor] = 0x0000FF; }), dfColorValues,
         "font color: \x13"
         "255\x13"
         "Red"},
        {Chars([](TCharAttrs &a) { a[caColor] = kAutoColor; }), dfColorValues, "font color: Auto"},
        {Chars([](TCharAttrs &a) {
             a[caVerticalPos] = 2;
             a[caScale] = 150;
         }),
         0, "subscript; character scale: 150%"},
        {Chars([](TCharAttrs &a) {
             // The three values use different units. Spacing is in twentieths of a point, so 30
             // gives 1.5 pt. The raise is in whole points, its sign turned into the word "down".
             // Kerning is in half points, and 21 is cut down to 10 pt.
             a[caSpacing] = 30;
             a[caRaise] = -3;
             a[caKerning] = 21;
         }),
         0, "character spacing: 1.5 pt; vertical offset down: 3 pt; kerning: 10 pt and greater"},
        {Chars([](TCharAttrs &a) {
             // The neutral values, 100% and zero, get phrases of their own instead of a number.
             a[caScale] = 100;
             a[caSpacing] = 0;
             a[caRaise] = 0;
         }),
         0, "no character scaling; normal character spacing; no vertical offset"},
        {Chars([](TCharAttrs &a) {
             // The character style and the language are set but have no wording, so the result is
             // empty.
             a[caCharStyle] = 3;
             a[caLanguage] = 1033;
         }),
         0, ""},
    };
    // The paragraph attributes are null here, and a null set is simply left out of the text.
    for (const Case &c : cases)
        EXPECT_EQ(DescribeFormatting(&c.chars, nullptr, "; ", c.options), c.expected);
}

TEST_F(DescribeFormattingTest, TheDefaultFontAndSizeStandInWhenAsked)
{
    const TCharAttrs none = Chars([](TCharAttrs &) {});
    EXPECT_EQ(DescribeFormatting(&none, nullptr, ", ", 0), "");
    // Only the size is looked for, which leaves the name of the default font open.
    EXPECT_NE(
        DescribeFormatting(&none, nullptr, ", ", dfDefaultFontAndSize).find("font size: 12 pt"),
        std::string::npos);
}

TEST_F(DescribeFormattingTest, ParagraphFormats)
{
    TTabTable tabs;
    AddTab(tabs, 1440, ttLeft, tlNone);
    AddTab(tabs, 2880, ttCentre, tlNone);
    AddTab(tabs, 4320, ttDecimal, tlNone);
    // Tab stops and borders are kept in shared tables, and the paragraph attribute holds only the
    // number handed out here.
    const int32_t tabTable = TabManager().AddTable(tabs);
    TBorderSet borders;
    ResetBorderSet(borders);
    borders.Lines[bsTop].Type = kSingleBorderLine;
    // Border widths are in twips: 15 gives 0.75 pt.
    borders.Lines[bsTop].Width = 15;
    borders.Lines[bsTop].Color = 0;
    const int32_t borderSet = InternBorderSet(borders);
    struct Case
    {
        TParAttrs pars;
        uint32_t options;
        const char *expected;
    } cases[] = {
        {Pars([](TParAttrs &p) {
             // A negative spacing without the multiple flag is an exact height: 240 twips make 12
             // pt.
             SetParAttr(p, pfLineSpacing, -240);
             SetParAttr(p, pfLineMultiple, 0);
         }),
         0, "line spacing exactly: 12 pt"},
        {Pars([](TParAttrs &p) {
             // With the multiple flag, 240 stands for one line: 360 / 240 gives 1.5 lines, which
             // has its own wording, and 300 / 240 in the next case gives 1.25.
             SetParAttr(p, pfLineSpacing, 360);
             SetParAttr(p, pfLineMultiple, 1);
         }),
         0, "1.5 lines spacing"},
        {Pars([](TParAttrs &p) {
             SetParAttr(p, pfLineSpacing, 300);
             SetParAttr(p, pfLineMultiple, 1);
         }),
         0, "single line spacing multiple: 1.25"},
        {Pars([](TParAttrs &p) { SetParAttr(p, pfLineSpacing, 300); }), 0, ""}, // mode unset
        {Pars([](TParAttrs &p) {
             // The left indent is reported where the first line starts: 720 - 360 = 360 twips, or
             // 0.25 inch. The outdent is the same 360 twips without its sign.
             SetParAttr(p, pfFirstIndent, -360);
             SetParAttr(p, pfLeftIndent, 720);
         }),
         0, "first line outdent: 0.25\"; left indent: 0.25\""},
        {Pars([](TParAttrs &p) {
             SetParAttr(p, pfFirstIndent, 0);
             SetParAttr(p, pfAlignment, 3);
         }),
         0, "no first line indent/outdent; justified alignment"},
        {Pars([](TParAttrs &p) {
             SetParAttr(p, pfKeepWithNext, 0);
             // This attribute is itself a negative, so turning it off is put in words that avoid a
             // double "not".
             SetParAttr(p, pfNoHyphenation, 0);
         }),
         0, "do not keep with next paragraph; \"do not hyphenate\" turned off"},
        {Pars([](TParAttrs &p) {
             SetParAttr(p, pfSpaceBefore, kAutoSpacing);
             SetParAttr(p, pfSpaceAfter, 120);
         }),
         0, "spacing before: Auto; spacing after: 6 pt"},
        {Pars([](TParAttrs &p) { SetParAttr(p, pfOutlineLevel, 9); }), 0, "body text"},
        {Pars([](TParAttrs &p) { SetParAttr(p, pfOutlineLevel, 0); }), 0, "outline level: 1"},
        {Pars([tabTable](TParAttrs &p) { SetParAttr(p, pfTabTable, tabTable); }), 0,
         "tab stops: 1\", 2\" centered, 3\" decimal"},
        {Pars([](TParAttrs &p) { SetParAttr(p, pfTabTable, 0); }), dfNegativeStates,
         "no tab stops"},
        {Pars([](TParAttrs &p) { SetParAttr(p, pfTabTable, 0); }), 0, ""},
        {Pars([](TParAttrs &p) {
             // Border set 0 means no borders and shading -1 no shading; both are set values and so
             // are described. Tab table 0, by contrast, is mentioned only under dfNegativeStates.
             SetParAttr(p, pfBorderSet, 0);
             SetParAttr(p, pfShading, -1);
         }),
         0, "no paragraph borders; no paragraph shading"},
        {Pars([borderSet](TParAttrs &p) { SetParAttr(p, pfBorderSet, borderSet); }), 0,
         "paragraph borders: left - no border, top - 0.75 pt Black, right - no border, "
         "bottom - no border, inside - no border"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DescribeFormatting(nullptr, &c.pars, "; ", c.options), c.expected);
}

} // namespace
