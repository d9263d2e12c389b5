// The formatting report as whole texts for small documents built in the test: each group
// in the scope kinds of the whole document, the selection and the cursor; only direct
// formatting; unused styles; fragment lists that expand by key; and the comparison tool.
#include "sideboard/reveal/RevealReport.h"
#include "document/FormattingReport.h"
#include "document/selection/DocSelection.h"
#include "document/styles/TStyle.h"
#include "editing/SimilarFormatting.h"
#include "foundation/fonts/TFontManager.h"
#include "sideboard/board/BoardMemories.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/sideboard/ReadableMarkup.h"
#include "tests/support/FloatingShapes.h"

namespace {

// The RTF group is left open here; Load closes it after adding the body. The style numbers matter
// to the expected texts: links such as 61:1 and 61:2 name Strong and Stronger by their \s number,
// and the font {\f0 shows up as "Times New Roman" in the reports.
const std::string kRtfHead =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}{\f1 Arial;}})"
    R"({\stylesheet{\s0 Normal;}{\s1\b Strong;}{\s2\sbasedon1 Stronger;}})";

// Serves as the language of the default character formats, so text without its own \lang is
// reported as English (United States), and as the one language with a spell checker in the
// language test.
constexpr int32_t kEnglish = 1033;

class RevealReportTest : public LoadTest
{
protected:
    // The default formats are set for the suite rather than per test, so every document loaded
    // here starts from the same font and language. The fonts are made available before the default
    // font is asked for.
    static void SetUpTestSuite()
    {
        FontRegistryEnvironment::Ensure();
        InitDefaultCharFormats(kEnglish, FontManager().DefaultFont());
    }
    // Puts the defaults back without a font handle, so later suites do not go on using the one
    // chosen above.
    static void TearDownTestSuite() { InitDefaultCharFormats(kEnglish, kNoHandle); }

    // Replaces the fixture's document, so a reference into the previous one, such as its board
    // memories, must be taken again after this call. A failed assertion in here ends this helper
    // but not the test that called it.
    void Load(const std::string &body)
    {
        bool ok = false;
        doc = LoadMemory(kRtfHead + body + "}", &ok);
        ASSERT_TRUE(ok);
    }
    // Leaves nothing selected, which makes the report speak of the cursor unless the settings ask
    // for the whole document. The selection state is updated last, once both the fragment and the
    // caret are in place.
    void Caret(int32_t par, int32_t offset)
    {
        ResetFragment(doc->Selection());
        doc->Caret = {par, offset};
        DocSelection(*doc).UpdateSelectionState();
    }
    // The end offset is exclusive: (0, 0, 0, 2) covers the first two characters of paragraph 0.
    // The caret goes to the end, which CompareFormattingStartsFromTheSelection relies on when it
    // checks that the caret moves to the start.
    void Select(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset)
    {
        doc->Selection().SetRange(startPar, startOffset, endPar, endOffset);
        doc->Caret = {endPar, endOffset};
        DocSelection(*doc).UpdateSelectionState();
    }

    // Writes code 13 as a backslash and an r, two plain characters, so that it equals the \r
    // inside the raw strings below; the other control codes come out as {N}.
    std::string Report(TRevealSettings settings = {})
    {
        // Without this a second call on the same document could meet what the first one
        // remembered; with it each call builds the report anew.
        ForgetReportedFragment(*doc);
        return ReadableMarkup(BuildRevealReport(*doc, settings).Text, "\\r");
    }

    std::unique_ptr<TDoc> doc;
};

// Only the groups whose bits are given are expanded, so each case shows what it is about.
uint8_t Groups(std::initializer_list<int32_t> groups)
{
    // Value n sets bit n, so groups 0 and 2 give 1 | 4 = 5. The byte has room for the values 0 to
    // 7; a value of 8 would be cut off to 0 and expand nothing.
    uint8_t bits = 0;
    for (int32_t group : groups)
        bits |= uint8_t(1 << group);
    return bits;
}

// First line of each full report, with the setting off. A link is written as {1}{2}id{3}text{1};
// here the id is 50 and code 8 stands in the text. The two constants differ in that code alone.
const std::string kDirectOnlyOff =
    R"(\r{1}{2}50{3}{8}{1}Report only direct formatting (i.e. the formatting that doesn't match the )"
    R"(formatting of the corresponding paragraph styles))";
// The same line with DirectOnly set: code 9 takes the place of code 8.
const std::string kDirectOnlyOn =
    R"(\r{1}{2}50{3}{9}{1}Report only direct formatting (i.e. the formatting that doesn't match the )"
    R"(formatting of the corresponding paragraph styles))";

// A closed group shows code 7 and its title without a colon, and nothing follows before the next
// heading. The number is written twice because both the glyph and the title carry the group's id:
// group 2 gives {2}2{3}{7} and then {2}2{3}Styles.
std::string CollapsedHeading(int32_t group, const std::string &title)
{
    const std::string n = std::to_string(group);
    return R"(\r\r{17}\r{1}{2})" + n + R"({3}{7}{1}{12}{5}{2})" + n + "{3}" + title + "{12}{5}";
}

// An open group differs from a closed one in two places: code 6 instead of 7, and a colon after
// the title.
std::string Heading(int32_t group, const std::string &title)
{
    const std::string n = std::to_string(group);
    return R"(\r\r{17}\r{1}{2})" + n + R"({3}{6}{1}{12}{5}{2})" + n + "{3}" + title + ":{12}{5}";
}

// Paragraph 0 is "abcde" with "cd" bold at offsets 2 to 4, paragraph 1 is "fgh". The text that is
// not bold makes two fragments, "ab" and everything from "e" on, because a fragment runs on across
// the paragraph mark.
const std::string kTwoParagraphs = R"(\pard\plain\s0 ab{\b cd}e\par\pard\plain\s0 fgh\par)";
// What the Styles group ends with when the text uses Normal alone. Each unused style has its own
// link 61:n and a delete link 65:n, n being the style number; link 66 deletes them all. The
// heading has id 6 and sits between groups 2 and 3.
const std::string kUnusedStrongStyles =
    R"(\r\r   {1}{2}6{3}{6}{1}{12}{5}{2}6{3}Unused styles:{12}{5}\r{21})"
    R"(\r{12}{1}{2}61:1{3}Strong{1}{12}{nbsp}{1}{2}65:1{3}{4}{4}{18}17{18}{1})"
    R"(\r{12}{1}{2}61:2{3}Stronger{1}{12}{nbsp}{1}{2}65:2{3}{4}{4}{18}17{18}{1})"
    R"(\r\r{1}{2}66{3}Delete all unused styles{1}{21})";

// The document and the selection give the same text but for the scope's name, so one loop covers
// both. The cursor has no fragment lists and is compared separately.
TEST_F(RevealReportTest, EveryGroupOfTheDocumentTheSelectionAndTheCursor)
{
    const std::string language =
        R"( is marked as belonging to the {1}{2}11000{3}English{nbsp}(United{nbsp}States){1} language.)";
    // The number after the colon counts the fragment lists of the report from 0. The text between
    // the {4} codes is the list's key, the same one that revealExpandedKeys takes. Link 7000
    // follows the list of two fragments but not the list of one.
    const std::string fontGroups =
        R"(\r{1}{2}200:0{3}{4}font/not bold/{4}{12}2{12} fragments{1} formatted with {1}{2}5000:0{3}not bold{1})"
        R"({nbsp}{1}{2}7000:0{3}{4}font/not bold/{4}{18}19{18}{1})"
        R"(\r\r{1}{2}200:1{3}{4}font/bold/{4}{12}1{12} fragment{1} formatted with {1}{2}5000:1{3}bold{1}{16}{16})";
    // The count goes on across groups: the font lists took 0 and 1, so the style list is number 2
    // in both of its links.
    const std::string styles =
        R"(\r{1}{2}200:2{3}{4}style/0{4}{12}1{12} fragment{1} formatted with the )"
        R"({1}{2}70:2{3}{12}Normal{12}{1} style)";
    struct Case
    {
        bool wholeDocument;
        bool select;
        std::string scope;    // as the templates name it
        std::string includes; // the "includes" line, scope kinds 0 to 3 only
    };
    const Case cases[] = {
        {true, false, "The document", R"(\rThe document includes:\r)"},
        {false, true, "The selection", R"(\rThe selection includes:\r)"},
    };
    // The document is loaded again for each case, so no selection is carried from one to the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope);
        Load(kTwoParagraphs);
        if (c.select)
            Select(0, 0, 1, 3);
        // The defaults leave every group open and DirectOnly off, which is why the expected text
        // uses Heading throughout and starts with kDirectOnlyOff.
        TRevealSettings settings;
        settings.WholeDocument = c.wholeDocument;
        // The common formatting is named once, before the lists, and the lists hold what differs
        // within the scope. Neither paragraph has formatting of its own, so that group is just its
        // heading and the two closing codes.
        const std::string expected =
            kDirectOnlyOff + Heading(0, "Font formatting") + R"(\r\r)" + c.scope +
            R"( is formatted with {1}{2}4900{3}font: Times{nbsp}New{nbsp}Roman, font size: 12 pt{1}.\r)" +
            c.includes + fontGroups + Heading(1, "Paragraph formatting") + R"(\r{16}{16})" +
            Heading(2, "Styles") + R"(\r)" + c.includes + styles + kUnusedStrongStyles +
            Heading(3, "Language") + R"(\r\r)" + c.scope + language +
            Heading(4, "Objects and special characters") + R"(\r{15}\r)" + c.scope +
            R"( contains no objects or special characters.{15}\r\r)";
        EXPECT_EQ(Report(settings), expected);
    }
    // At the cursor: the two characters round the caret, both bold; the caret's style.
    Caret(0, 3);
    // Around the caret there is a single formatting, so "bold" joins the common sentence instead
    // of making a list. The style link is 60:0 here, not the 70:n of the wider scopes.
    EXPECT_EQ(Report(),
              kDirectOnlyOff + Heading(0, "Font formatting") +
                  R"(\r\rThe text at current cursor position is formatted with {1}{2}4900{3})"
                  R"(font: Times{nbsp}New{nbsp}Roman, font size: 12 pt, bold{1}.{16}{16})" +
                  Heading(1, "Paragraph formatting") + R"(\r{16}{16})" + Heading(2, "Styles") +
                  R"(\r\rThe text at the current cursor position is formatted with the )"
                  R"({12}{1}{2}60:0{3}Normal{1}{12} style.)" +
                  kUnusedStrongStyles + Heading(3, "Language") +
                  R"(\r\rThe text at current cursor position)" + language +
                  Heading(4, "Objects and special characters") +
                  R"(\r{15}\rThe text at current cursor position contains no objects or special )"
                  R"(characters.{15}\r\r)");
}

// Reporting only direct formatting: at the cursor what differs from the caret paragraph's
// style; over a selection one pass per style with what formats its paragraphs entirely.
TEST_F(RevealReportTest, DirectFormattingIsReportedStyleByStyle)
{
    // The first paragraph repeats the \b of its style, which therefore must not be reported, and
    // adds an indent of 200 twips: 200 / 1440 = 0.139, shown as 0.14". The second is centred on
    // top of Normal.
    Load(R"(\pard\plain\s1\b\fi200 ab{\i cd}e\par\pard\plain\s0\qc fgh\par)");
    TRevealSettings settings;
    settings.DirectOnly = true;
    settings.ExpandedGroups = Groups({rgFont, rgParagraph});
    // Three different numbers, so that the expected text shows which colour went where: 111 before
    // each style's sentence, 222 before its list, 333 around "entirely formatted".
    settings.ShadeColor = 111;
    settings.PanelColor = 222;
    settings.DimmedColor = 333;
    const std::string rest = CollapsedHeading(2, "Styles") + CollapsedHeading(3, "Language") +
                             CollapsedHeading(4, "Objects and special characters") + R"(\r\r)";
    Caret(0, 3);
    // Bold is missing although the text is bold, because the Strong style already gives it; italic
    // and the indent are what the paragraph adds.
    EXPECT_EQ(Report(settings),
              kDirectOnlyOn + Heading(0, "Font formatting") +
                  R"(\r\rThere is the following direct formatting at current cursor position:\r\r)"
                  R"(italic.{16}{16})" +
                  Heading(1, "Paragraph formatting") +
                  R"(\r\rThere is the following direct formatting at current cursor position:\r\r)"
                  R"(first line indent: 0.14", left indent: 0".{16}{16})" +
                  rest);
    // The Normal paragraph is wholly centred; in the Strong one only "cd" is italic.
    Select(0, 0, 1, 3);
    const std::string icons =
        R"({nbsp}{1}{2}%1:%2{3}{4}{4}{18}15{18}{1}{nbsp}{1}{2}%3:%2{3}{4}{4}{18}18{18}{1})";
    // QString::arg fills the lowest marker still left, so the calls go remove, number, include
    // although the parameters come in another order. For (6000, 6200, 1) they give the links
    // 6000:1 and 6200:1, the number landing in both %2 markers.
    auto iconsOf = [&](int32_t remove, int32_t include, int32_t number) {
        return QString::fromStdString(icons).arg(remove).arg(number).arg(include).toStdString();
    };
    // Used for the paragraph group alone: the paragraphs are formatted as wholes there, while the
    // font group says that they "include fragments".
    const std::string entirely =
        R"({14}333{14}entirely formatted{14}{14} with the following direct formatting:\r\r)";
    // The styles come in style order, so Normal precedes Strong although its paragraph is the
    // second. The numbers run on through the report: 0 for the Strong paragraphs, 1 for the italic
    // fragment, 2 and 3 for the two paragraph entries, whose 10500 and 6400 links share one
    // number. Normal is absent from the font group, having no direct character formatting.
    EXPECT_EQ(
        Report(settings),
        kDirectOnlyOn + Heading(0, "Font formatting") +
            R"(\r\r{16}111{16}\rThe {12}{1}{2}62:1{3}Strong{1}{12} {1}{2}10500:0{3}paragraphs{1} include )"
            R"(fragments with direct formatting:\r\r{16}222{16}{20})"
            R"(\r{1}{2}200:1{3}{4}font/italic/Strong{4}{12}1{12} fragment{1} formatted with )"
            R"({1}{2}5000:1{3}italic{1})" +
            iconsOf(6000, 6200, 1) + "{20}{16}{16}" + Heading(1, "Paragraph formatting") +
            R"(\r\r{16}111{16}\rThe {12}{1}{2}63:0{3}Normal{1}{12} {1}{2}10500:2{3}paragraphs{1} are )" +
            entirely + R"({16}222{16}{20}\r{1}{2}6400:2{3}centered alignment{1})" +
            iconsOf(6100, 6220, 2) +
            R"({20}\r\r{16}111{16}\rThe {12}{1}{2}63:1{3}Strong{1}{12} {1}{2}10500:3{3}paragraphs{1} are )" +
            entirely +
            R"({16}222{16}{20}\r{1}{2}6400:3{3}first line indent: 0.14", left indent: 0"{1})" +
            iconsOf(6100, 6220, 3) + "{20}{16}{16}" + rest);
}

// A style that only bases a used style is not unused; with style 0 the only unused one
// there is no "Delete all unused styles".
TEST_F(RevealReportTest, UnusedStylesLeaveOutTheBasesOfUsedOnes)
{
    // Stronger is the one style in use and is based on Strong, so Strong must be missing from the
    // unused list and Normal is left.
    Load(R"(\pard\plain\s2 abc\par)");
    TRevealSettings settings;
    settings.ExpandedGroups = Groups({rgStyles, rgUnusedStyles});
    const std::string before =
        kDirectOnlyOff + CollapsedHeading(0, "Font formatting") +
        CollapsedHeading(1, "Paragraph formatting") + Heading(2, "Styles") +
        R"(\r\rThe text at the current cursor position is formatted with the )"
        R"({12}{1}{2}60:2{3}Stronger{1}{12} style.)";
    const std::string after = CollapsedHeading(3, "Language") +
                              CollapsedHeading(4, "Objects and special characters") + R"(\r\r)";
    Caret(0, 1);
    // Normal is listed with its name link but without the 65:n delete link that the other styles
    // get.
    EXPECT_EQ(Report(settings),
              before +
                  R"(\r\r   {1}{2}6{3}{6}{1}{12}{5}{2}6{3}Unused styles:{12}{5}\r{21})"
                  R"(\r{12}{1}{2}61:0{3}Normal{1}{12}{21})" +
                  after);
    // The unused styles have a bit of their own. With it off and Styles open, their heading stays,
    // closed; where Styles itself is closed, as in the other tests, the heading is gone too.
    settings.ExpandedGroups = Groups({rgStyles});
    EXPECT_EQ(Report(settings),
              before + R"(\r\r   {1}{2}6{3}{7}{1}{12}{5}{2}6{3}Unused styles{12}{5})" + after)
        << "collapsed, only the heading";
}

// A fragment list shows its glyph from two ranges on (the paragraph mark is not bold); the expanded
// keys are the document's, so a rebuilt report keeps the list open; each "#n" names its range.
TEST_F(RevealReportTest, FragmentListsExpandByTheirKey)
{
    // Offsets: a is 0, b is 1, c is 2, the mark is 3. Bold covers a and c, not bold covers b and
    // the mark, so both lists have two fragments.
    Load(R"(\pard\plain\s0 {\b a}b{\b c}\par)");
    TRevealSettings settings;
    settings.WholeDocument = true;
    settings.ExpandedGroups = Groups({rgFont});
    // The part that stays the same whether the bold list is closed or open; what follows it is the
    // glyph, and then the items if there are any.
    const std::string head =
        kDirectOnlyOff + Heading(0, "Font formatting") +
        R"(\r\rThe document is formatted with {1}{2}4900{3}font: Times{nbsp}New{nbsp}Roman, )"
        R"(font size: 12 pt{1}.\r\rThe document includes:\r)"
        R"(\r{1}{2}200:0{3}{4}font/not bold/{4}{12}2{12} fragments{1} formatted with )"
        R"({1}{2}5000:0{3}not bold{1}{nbsp}{1}{2}7000:0{3}{4}font/not bold/{4}{18}19{18}{1})"
        R"(\r\r{1}{2}200:1{3}{4}font/bold/{4}{12}2{12} fragments{1} formatted with )"
        R"({1}{2}5000:1{3}bold{1})";
    const std::string tail = "{16}{16}" + CollapsedHeading(1, "Paragraph formatting") +
                             CollapsedHeading(2, "Styles") + CollapsedHeading(3, "Language") +
                             CollapsedHeading(4, "Objects and special characters") + R"(\r\r)";
    EXPECT_EQ(Report(settings),
              head + R"({nbsp}{1}{2}7000:0{3}{4}font/bold/{4}{18}19{18}{1})" + tail);
    // The key is the text between the {4} codes of the list. It is kept with the document and not
    // in the settings, so the same settings give another report afterwards.
    BoardMemoriesOf(*doc).revealExpandedKeys.insert(QStringLiteral("font/bold/"));
    // The open list has link 7001 and code 20 where the closed one had 7000 and 19. Its items take
    // the next free numbers, 2 and 3, since 0 and 1 belong to the two lists.
    const std::string expanded =
        head +
        R"({nbsp}{1}{2}7001:0{3}{4}font/bold/{4}{18}20{18}{1}:\r)"
        R"(\r      {1}{2}8000:2{3}#{12}1{12}{1}{nbsp}{1}{2}9000:2{3}{4}{4}{18}16{18}{1})"
        R"(\r      {1}{2}8000:3{3}#{12}2{12}{1}{nbsp}{1}{2}9000:3{3}{4}{4}{18}16{18}{1})" +
        tail;
    EXPECT_EQ(Report(settings), expanded);
    // BuildRevealReport is called directly here because the fragments are needed as well as the
    // text, so the forgetting that Report does must be done by hand.
    ForgetReportedFragment(*doc);
    const TRevealReport report = BuildRevealReport(*doc, settings);
    EXPECT_EQ(ReadableMarkup(report.Text, "\\r"), expanded) << "the key survives a rebuild";
    // Two lists plus the two items of the open one; the closed list adds no items. The index into
    // Fragments is the number in the links, so 8000:3 leads to Fragments[3].
    ASSERT_EQ(report.Fragments.size(), 4u);
    EXPECT_EQ(report.Fragments[3].front().Start.Offset, 2) << "#2 is the bold c";
}

// Objects: one floating picture has no expand glyph; tab characters are counted.
TEST_F(RevealReportTest, OneShapeShowsItsCountWithoutAGlyph)
{
    Load(R"(\pard\plain\s0 a\tab b\par)");
    // A second paragraph is put together by hand to carry the shape: attributes first, then the
    // shape, the text and, last, the paragraph mark that ends it.
    TPar &anchor = doc->AppendParagraph(spMain, NewPar(*doc));
    anchor.Attrs() = DefaultParAttrs();
    AppendFloatingShape(*doc, anchor, std::make_unique<TShape>(doc.get()));
    anchor.AppendText(u"x");
    anchor.AppendCode(icSpecialChar, scParMark);
    TRevealSettings settings;
    settings.WholeDocument = true;
    settings.ExpandedGroups = Groups({rgObjects});
    // Both kinds occur once, so each shows its count in a link numbered 0 and no 7000 link
    // follows.
    EXPECT_EQ(Report(settings),
              kDirectOnlyOff + CollapsedHeading(0, "Font formatting") +
                  CollapsedHeading(1, "Paragraph formatting") + CollapsedHeading(2, "Styles") +
                  CollapsedHeading(3, "Language") + Heading(4, "Objects and special characters") +
                  R"(\r\r   {1}{2}1004:0{3}tab characters: {12}1{12}{1})"
                  R"(\r   {1}{2}4100:0{3}floating pictures: {12}1{12}{1}\r\r)");
}

// The message replaces the whole report: not even the line for direct formatting or the group
// headings remain.
TEST_F(RevealReportTest, OnlyRowEndsLeaveNothingToReport)
{
    // The cell is paragraph 0, the end of the row is paragraph 1 and "b" is paragraph 2, so the
    // caret below stands in the row end.
    Load(R"(\trowd\cellx2000\pard\intbl a\cell\row\pard b\par)");
    Caret(1, 0);
    EXPECT_EQ(Report(),
              R"({15}The formatting information is unavailable because the selected fragment in )"
              R"(the active document contains only "end of row" characters.)");
}

// The comparison: the prompts while recording, the refusal of the same selection twice,
// the differences with their apply links, and two identical fragments.
TEST_F(RevealReportTest, TheComparisonToolRecordsTwoFragments)
{
    // Bold "ab" at 0 to 2, plain "cd" at 2 to 4, bold "ef" at 4 to 6: the first and last compare
    // as identical, the first and middle as different.
    Load(R"(\pard\plain\s0 {\b ab}cd{\b ef}\par)");
    // A reference into the document's own memories, so the state changes made by
    // RecordComparedFragment can be read through it.
    TBoardMemories &memory = BoardMemoriesOf(*doc);
    memory.compareState = csFirst;
    const std::string cancel =
        R"(\r\rOr click the {12}Cancel{12} button below to cancel comparing formatting.\r\r\r)";
    const std::string buttons =
        R"({22}\r{12}{1}{2}20000{3}[    OK    ]{1}       {1}{2}20001{3}[  Cancel  ]{1}{22}{12}\r\r)";
    const std::string first =
        R"(\rPlease select the {12}first fragment{12} in the document whose formatting you would )"
        R"(like to compare, then click the {12}OK{12} button below.)" +
        cancel;
    Caret(0, 1);
    // The dimmed OK stands between {15} codes and has no link 20000, so it cannot be followed;
    // Cancel keeps its link.
    EXPECT_EQ(
        Report(),
        first + R"({22}\r{12}{15}[    OK    ]{15}       {1}{2}20001{3}[  Cancel  ]{1}{22}{12}\r\r)")
        << "OK is dimmed without a selection";
    Select(0, 0, 0, 2);
    EXPECT_EQ(Report(), first + buttons);
    // Recording the first fragment moves the state on, and the next report asks for the second
    // one.
    ASSERT_TRUE(RecordComparedFragment(*doc));
    EXPECT_EQ(
        Report(),
        R"(\rThe {1}{2}200:0{3}first selection fragment{1} has been recorded.\r\rPlease select the )"
        R"({12}second fragment{12} in the document whose formatting you would like to compare to the )"
        R"(previously selected fragment, then click the {12}OK{12} button below.)" +
            cancel + buttons);
    // The selection is still the recorded one. The refusal must leave the state waiting for a
    // second fragment, so that the user can select another and go on.
    EXPECT_FALSE(RecordComparedFragment(*doc)) << "the same selection again";
    EXPECT_EQ(memory.compareState, csSecond);
    // Close has the same link id as Cancel, 20001, under another caption.
    const std::string close = R"({22}\r\r\r\r{12}{1}{2}20001{3}[  Close  ]{1}{12}{22}\r\r)";
    Select(0, 4, 0, 6);
    ASSERT_TRUE(RecordComparedFragment(*doc));
    EXPECT_EQ(
        Report(),
        R"(\rThe selected {1}{2}200:0{3}fragment{nbsp}{12}#1{12}{1} and {1}{2}200:1{3}fragment)"
        R"({nbsp}{12}#2{12}{1} are identically formatted.)" +
            close);
    // Stepping back to csSecond keeps "ab" as the first fragment, so only the second is recorded
    // anew, this time the plain "cd".
    memory.compareState = csSecond;
    Select(0, 2, 0, 4);
    ASSERT_TRUE(RecordComparedFragment(*doc));
    // The number in link 20005 is the fragment the formatting is taken from, not the one it goes
    // to: 20005:1 applies the bold of #1 to #2.
    EXPECT_EQ(
        Report(),
        R"(\r{12}Formatting differences:{12})"
        R"(\r\rThe {1}{2}200:0{3}fragment{nbsp}{12}#1{12}{1} is formatted with {1}{2}5000:0{3}bold{1}.)"
        R"({21}\r\r{1}{2}20005:1{3}{12}Apply the above formatting to the fragment #2.{12}{1}{21})"
        R"(\r\rThe {1}{2}200:1{3}fragment{nbsp}{12}#2{12}{1} is formatted with )"
        R"({1}{2}5000:1{3}not bold{1}.)"
        R"({21}\r\r{1}{2}20005:2{3}{12}Apply the above formatting to the fragment #1.{12}{1}{21})" +
            close);
}

// Two languages are listed by name, with the glyph of the one that has a spell checker.
TEST_F(RevealReportTest, LanguagesAreListedByNameWithTheirSpellChecker)
{
    // German is interrupted by one English word, which gives two German fragments, the second with
    // the paragraph mark, and one English.
    Load(R"(\pard\plain\s0\lang1031 ein {\lang1033 one} zwei\par)");
    TRevealSettings settings;
    settings.WholeDocument = true;
    settings.ExpandedGroups = Groups({rgLanguage});
    settings.HasSpellchecker = [](int32_t language) { return language == kEnglish; };
    // English comes first by name although the text starts in German. It carries code 14 because
    // the callback accepts it; German has no such glyph but, with two fragments, a 7000 link.
    EXPECT_EQ(
        Report(settings),
        kDirectOnlyOff + CollapsedHeading(0, "Font formatting") +
            CollapsedHeading(1, "Paragraph formatting") + CollapsedHeading(2, "Styles") +
            Heading(3, "Language") +
            R"(\r\rThe document includes:\r)"
            R"(\r{1}{2}200:0{3}{4}lang/English{nbsp}(United{nbsp}States){4}{12}1{12} fragment{1} associated )"
            R"(with the {1}{2}12000:0{3}{18}14{18}{nbsp}English{nbsp}(United{nbsp}States){1} language\r)"
            R"(\r{1}{2}200:1{3}{4}lang/German{nbsp}(Germany){4}{12}2{12} fragments{1} associated with the )"
            R"({1}{2}12000:1{3}German{nbsp}(Germany){1} language{nbsp}{1}{2}7000:0{3}{4}lang/German{nbsp})"
            R"((Germany){4}{18}19{18}{1})" +
            CollapsedHeading(4, "Objects and special characters") + R"(\r\r)");
}

// The command: two selected ranges are compared at once; one range waits for the second
// with the caret at its start; nothing selected waits for the first.
TEST_F(RevealReportTest, CompareFormattingStartsFromTheSelection)
{
    Load(R"(\pard\plain\s0 {\b ab}cd{\b ef}\par)");
    TBoardMemories &memory = BoardMemoriesOf(*doc);
    Caret(0, 1);
    StartComparingFormatting(*doc);
    EXPECT_EQ(memory.compareState, csFirst);
    memory.compareState = csNone;
    // Select leaves the caret at offset 4, so the 2 checked below shows that the command moved it
    // to the start of the range.
    Select(0, 2, 0, 4);
    StartComparingFormatting(*doc);
    EXPECT_EQ(memory.compareState, csSecond);
    EXPECT_EQ(doc->Caret.Offset, 2);
    // The state already is csResult before the command, so it is the recorded second fragment,
    // starting at offset 4, that shows a new comparison was made.
    memory.compareState = csResult;
    doc->Selection().SetRange(0, 0, 0, 2);
    // The ranges are "ab" and "ef", both bold, which is why the report calls them identical.
    doc->Selection().InsertRange(1, {{0, 4}, {0, 6}});
    StartComparingFormatting(*doc);
    EXPECT_EQ(memory.compareState, csResult);
    EXPECT_EQ(memory.comparedFragments[1].front().Start.Offset, 4);
    EXPECT_NE(Report().find("are identically formatted"), std::string::npos);
}

} // namespace
