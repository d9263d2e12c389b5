// Run and paragraph properties: toggles in and out of styles, units and bounds, colours,
// indents, line rules, lists, and tab stops against inherited ones.
#include "tests/files/LoadTestSupport.h"

#include "foundation/TTabManager.h"
#include "wordformats/docx/DocxParValues.h"
#include "wordformats/docx/DocxProperties.h"
#include "wordformats/docx/DocxRunFormat.h"

#include "document/TPar.h"
#include "document/styles/TStyle.h"

namespace {

// Colours are kept with blue in the high byte and red in the low one, so an RGB value fits in 24
// bits and the set top byte marks automatic. The cast is needed because the literal doesn't fit a
// signed 32-bit integer.
constexpr int32_t kAuto = static_cast<int32_t>(0xFF000000);

class DocxPropertiesTest : public LoadTest
{
protected:
    // The members below are already built when this body runs, so it only has to come before the
    // first Parse call.
    DocxPropertiesTest() { InitXmlUnit(); }

    // The tests use the returned tree as a plain pointer and never delete it; the pass's release
    // list goes to the loader along with the bytes.
    TXML *Parse(const std::string &xml)
    {
        return TXML::LoadFromBytes(xml, state.Pass.ReleaseList());
    }

    // The order of these four matters: context holds on to doc and options, and state to context,
    // so each must be built after what it refers to and destroyed before it.
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    TLoadContext context{*doc, options};
    TDocxReadState state{context};
};

// One state serves all rows, while the attributes start afresh for each. A row may hold several
// elements to test which one wins, and the same XML may appear twice to check two attributes it
// sets.
TEST_F(DocxPropertiesTest, RunProperties)
{
    const struct
    {
        const char *rPr;
        // A toggle that is on reads as 1 in direct formatting but as 129, which is 128 + 1, inside
        // a style. Proofing is switched off through the language, 1024, and in a style leaves it
        // unset.
        bool inStyle;
        TCharAttr attr;
        // Out-of-range sizes leave the attribute unset, yet an unreadable scale gives 100.
        // Position halves towards zero, so -5 gives -2 and not -3. Hex colours swap their bytes:
        // FF8000 becomes 0x0080FF. Clear shading takes its fill, solid shading its colour. The
        // decimal 65535 in the XML comment is 0x00FFFF, yellow.
        int32_t value; // kUnsetCharAttr: left unset
    } cases[] = {
        {"<w:b/>", false, caBold, 1},
        {"<w:b w:val=\"0\"/>", false, caBold, 0},
        {"<w:i w:val=\"false\"/>", false, caItalic, 0},
        {"<w:caps w:val=\"on\"/>", false, caAllCaps, 1},
        {"<w:b/>", true, caBold, 129},
        {"<w:imprint w:val=\"1\"/>", true, caEngrave, 129},
        {"<w:sz w:val=\"1\"/>", false, caSize, kUnsetCharAttr},
        {"<w:sz w:val=\"2001\"/>", false, caSize, kUnsetCharAttr},
        {"<w:sz w:val=\"24\"/>", false, caSize, 24},
        {"<w:kern w:val=\"1\"/>", false, caKerning, kUnsetCharAttr},
        {"<w:kern w:val=\"0\"/>", false, caKerning, 0},
        {"<w:kerning w:val=\"28\"/>", false, caKerning, 28},
        {"<w:position w:val=\"-5\"/>", false, caRaise, -2},
        {"<w:position w:val=\"5\"/>", false, caRaise, 2},
        {"<w:color w:val=\"auto\"/>", false, caColor, kAuto},
        {"<w:color w:val=\"zz1234\"/>", false, caColor, kAuto},
        {"<w:color w:val=\"FF8000\"/>", false, caColor, 0x0080FF},
        {"<w:highlight w:val=\"Yellow\"/>", false, caHighlight, kAuto},
        {"<w:highlight w:val=\"yellow\"/>", false, caHighlight, 0x00FFFF},
        {"<w:shd w:val=\"clear\" w:fill=\"0000FF\" w:color=\"FF0000\"/>", false, caHighlight,
         0xFF0000},
        {"<w:shd w:val=\"solid\" w:fill=\"0000FF\" w:color=\"FF0000\"/>", false, caHighlight,
         0x0000FF},
        // A highlight is drawn over the shading, whichever comes first.
        {"<w:highlight w:val=\"yellow\"/><w:shd w:val=\"clear\" w:fill=\"C0C0C0\"/>", false,
         caHighlight, 0x00FFFF},
        {"<w:shd w:val=\"clear\" w:fill=\"C0C0C0\"/><w:highlight w:val=\"yellow\"/>", false,
         caHighlight, 0x00FFFF},
        {"<w:highlight w:val=\"none\"/><w:shd w:val=\"clear\" w:fill=\"C0C0C0\"/>", false,
         caHighlight, 0xC0C0C0},
        {"<w:u w:val=\"double\" w:color=\"00FF00\"/>", false, caUnderline, 3},
        {"<w:u w:val=\"double\" w:color=\"00FF00\"/>", false, caUnderlineColor, 0x00FF00},
        {"<w:u w:val=\"squiggle\"/>", false, caUnderline, kUnsetCharAttr},
        {"<w:vertAlign w:val=\"superscript\"/>", false, caVerticalPos, 1},
        {"<w:vertAlign w:val=\"baseline\"/>", false, caVerticalPos, 0},
        {"<w:w w:val=\"700\"/>", false, caScale, kUnsetCharAttr},
        {"<w:w w:val=\"x\"/>", false, caScale, 100},
        {"<w:noProof/>", false, caLanguage, 1024},
        {"<w:noProof/>", true, caLanguage, kUnsetCharAttr},
        {"<w:lang w:val=\"de-DE\"/>", false, caLanguage, 0x0407},
        {"<w:lang w:val=\"zz\"/>", false, caLanguage, kUnsetCharAttr},
        {"<w:spacing w:val=\"-10\"/>", false, caSpacing, -10},
        {"<w:rStyle w:val=\"Missing\"/>", false, caCharStyle, -1},
        {"<!-- qmr:hilite=65535 -->", false, caHighlight, 0x00FFFF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rPr);
        TCharAttrs attrs;
        // Starting from unset values lets a row tell an ignored element from one that wrote a
        // default.
        ClearCharAttrs(attrs);
        // Set on each row because the state outlives it; otherwise a style row would change how
        // the next one reads its toggles.
        state.InStyle = c.inStyle;
        DocxReadRunProps(attrs, Parse(std::string("<w:rPr>") + c.rPr + "</w:rPr>"), state);
        EXPECT_EQ(attrs[c.attr], c.value);
    }
}

// Besides plain values, the rows fix which of two competing attributes wins: hanging beats
// firstLine in either order, automatic spacing replaces a given distance, and jc overrides the
// alignment a frame implies.
TEST_F(DocxPropertiesTest, ParagraphProperties)
{
    const struct
    {
        const char *pPr;
        // In a style, keepNext reads as 127 instead of 1, while widowControl stays 1.
        bool inStyle;
        TParAttrsField field;
        // Line spacing needs two fields: exact 300 is stored as -300 with multiple 0, at least 300
        // as 300 with multiple 0, and a line of 0 falls back to 240 with multiple 1. List level 12
        // is held to 8, and a numId that the state has no list for gives list 0.
        int32_t value; // kUnsetParAttr: left unset
    } cases[] = {
        {"<w:ind w:hanging=\"360\" w:firstLine=\"720\"/>", false, pfFirstIndent, -360},
        {"<w:ind w:firstLine=\"720\" w:hanging=\"360\"/>", false, pfFirstIndent, -360},
        {"<w:ind w:left=\"x\" w:start=\"500\"/>", false, pfLeftIndent, 0},
        {"<w:spacing w:line=\"0\"/>", false, pfLineSpacing, 240},
        {"<w:spacing w:line=\"0\"/>", false, pfLineMultiple, 1},
        {"<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>", false, pfLineSpacing, -300},
        {"<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>", false, pfLineMultiple, 0},
        {"<w:spacing w:line=\"300\" w:lineRule=\"atLeast\"/>", false, pfLineSpacing, 300},
        {"<w:spacing w:line=\"300\" w:lineRule=\"atLeast\"/>", false, pfLineMultiple, 0},
        {"<w:spacing w:before=\"100\" w:beforeAutospacing=\"1\" w:after=\"80\"/>", false,
         pfSpaceBefore, -20},
        {"<w:spacing w:before=\"100\" w:beforeAutospacing=\"1\" w:after=\"80\"/>", false,
         pfSpaceAfter, 80},
        {"<w:keepNext/>", false, pfKeepWithNext, 1},
        {"<w:keepNext/>", true, pfKeepWithNext, 127},
        {"<w:widowControl/>", true, pfWidowControl, 1},
        {"<w:widowControl w:val=\"off\"/>", false, pfWidowControl, 0},
        {"<w:jc w:val=\"both\"/>", false, pfAlignment, 3},
        {"<w:jc w:val=\"start\"/>", false, pfAlignment, kUnsetParAttr},
        {"<w:framePr w:wrap=\"around\" w:xAlign=\"right\" w:y=\"1\"/>", false, pfAlignment, 2},
        {"<w:framePr w:xAlign=\"center\"/><w:jc w:val=\"left\"/>", false, pfAlignment, 0},
        {"<w:framePr w:xAlign=\"inside\"/>", false, pfAlignment, kUnsetParAttr},
        {"<w:framePr w:dropCap=\"drop\" w:xAlign=\"right\"/>", false, pfAlignment, kUnsetParAttr},
        {"<w:pStyle w:val=\"Unknown\"/>", false, pfStyle, 0},
        {"<w:outlineLvl w:val=\"2\"/>", false, pfOutlineLevel, 2},
        {"<w:numPr><w:ilvl w:val=\"12\"/></w:numPr>", true, pfList, kUnsetParAttr},
        {"<w:numPr><w:ilvl w:val=\"12\"/></w:numPr>", true, pfListLevel, 8},
        {"<w:numPr><w:ilvl w:val=\"1\"/></w:numPr>", false, pfList, 0},
        {"<w:numPr><w:numId w:val=\"7\"/></w:numPr>", false, pfList, 0},
        {"<w:shd w:val=\"clear\" w:fill=\"auto\"/>", false, pfShading, kAuto},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pPr);
        TParAttrs attrs = AllUnsetParAttrs();
        state.InStyle = c.inStyle;
        DocxReadParProps(attrs, Parse(std::string("<w:pPr>") + c.pPr + "</w:pPr>"), true, state);
        EXPECT_EQ(GetParAttr(attrs, c.field), c.value);
    }
}

TEST_F(DocxPropertiesTest, BordersOfAParagraph)
{
    TParAttrs attrs = AllUnsetParAttrs();
    DocxReadParProps(
        attrs,
        Parse("<w:pPr><w:pBdr><w:start w:val=\"double\" w:sz=\"12\" w:space=\"-4\" "
              "w:color=\"0000FF\"/><w:bottom w:val=\"dotted\" w:sz=\"x\" w:space=\"2\"/>"
              "<w:top w:val=\"unknown\"/></w:pBdr></w:pPr>"),
        false, state);
    // The attributes hold only a reference to the border set, so the lines are looked up through
    // it. The null check must stop the test, as the next lines dereference the result.
    const TBorderSet *set = GetBorderSet(attrs.BorderSet);
    ASSERT_NE(set, nullptr);
    // The XML names this side start, and it arrives as the left line.
    const TBorderLine &left = set->Lines[bsLeft];
    EXPECT_EQ(left.Type, 3);
    // Widths come in eighths of a point and are kept in twips: 12 * 20 / 8 = 30.
    EXPECT_EQ(left.Width, 30);
    // The negative distance of -4 is raised to 0.
    EXPECT_EQ(left.Spacing, 0);
    EXPECT_EQ(left.Color, 0xFF0000);
    const TBorderLine &bottom = set->Lines[bsBottom];
    EXPECT_EQ(bottom.Type, 6);
    // An unreadable size still gives a visible line, 10 wide.
    EXPECT_EQ(bottom.Width, 10);
    // Distances come in whole points, so 2 * 20 = 40 twips.
    EXPECT_EQ(bottom.Spacing, 40);
    // An unknown border name leaves the side without a line.
    EXPECT_EQ(set->Lines[bsTop].Type, kNoBorderLine);
}

// A paragraph's own tab wins over its style's at the same position; a clear tab hides the
// style's tab there and is itself removed when the style sheet is finished.
TEST_F(DocxPropertiesTest, OwnTabsAgainstAStylesTabs)
{
    const auto tabs = [&](const char *xml) {
        TParAttrs attrs = AllUnsetParAttrs();
        DocxReadParProps(attrs, Parse(std::string("<w:pPr><w:tabs>") + xml + "</w:tabs></w:pPr>"),
                         false, state);
        return attrs;
    };
    // Writes each stop as position:type.leader and a space, in table order, so comparing strings
    // also checks the sorting. A dotted centre tab at 2880 becomes "2880:1.1 ".
    const auto stops = [](const TParAttrs &attrs) {
        std::string out;
        for (TTabWord word : TabManager().Table(attrs.TabTable)) {
            const TTabStop stop = UnpackTabWord(word);
            out += std::to_string(stop.Position) + ":" + std::to_string(stop.Type) + "." +
                   std::to_string(stop.Leader) + " ";
        }
        return out;
    };
    // Alone, these stops would print as "720:2.0 2880:1.1 ".
    const TParAttrs style = tabs("<w:tab w:val=\"right\" w:pos=\"720\"/><w:tab w:val=\"center\" "
                                 "w:pos=\"2880\" w:leader=\"dot\"/>");
    const struct
    {
        const char *own;
        // In the third row neither own tab yields a stop, one for its type and one for its
        // position, so the style's right tab at 720 shows through.
        const char *merged;
        const char *finished;
    } cases[] = {
        {"<w:tab w:val=\"left\" w:pos=\"720\"/>", "720:0.0 2880:1.1 ", "720:0.0 2880:1.1 "},
        {"<w:tab w:val=\"clear\" w:pos=\"720\"/>", "720:5.0 2880:1.1 ", "2880:1.1 "},
        {"<w:tab w:val=\"start\" w:pos=\"720\"/><w:tab w:pos=\"x\"/>", "720:2.0 2880:1.1 ",
         "720:2.0 2880:1.1 "},
        {"<w:tab w:val=\"decimal\" w:pos=\"1440\" w:leader=\"heavy\"/>",
         "720:2.0 1440:3.3 2880:1.1 ", "720:2.0 1440:3.3 2880:1.1 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.own);
        TParAttrs own = tabs(c.own);
        // Merging changes own and leaves style as it was for the next row.
        MergeParAttrs(own, style);
        EXPECT_EQ(stops(own), c.merged);
        // Must follow the merge: the clear entry, type 5, has to be there to displace the style's
        // tab at 720. Removed earlier, it would let that tab come back.
        RemoveClearTabs(own);
        EXPECT_EQ(stops(own), c.finished);
    }
}

// A run takes its own value, else its character style's, else the paragraph's; a link in
// a table of contents keeps the paragraph's colour and underline.
TEST_F(DocxPropertiesTest, RunFormatsBecomeCodesOnlyWhereTheyChange)
{
    auto hyperlink = std::make_unique<TStyle>(&context.FileStyles);
    hyperlink->Name = u"Hyperlink";
    ClearCharAttrs(hyperlink->CharAttrs);
    hyperlink->CharAttrs[caColor] = 0xFF0000;
    hyperlink->CharAttrs[caUnderline] = 1;
    // The style form of bold, as reading a style produces it; applied to a run over plain
    // paragraph text it comes out as 1.
    hyperlink->CharAttrs[caBold] = 129;
    context.FileStyles.AddStyle(std::move(hyperlink));
    const struct
    {
        const char *name;
        // An index into the file's styles, where 0 is the Hyperlink style added above and -1 means
        // none.
        int32_t charStyle;
        bool toc;
        int32_t ownColor;
        // Inside a table of contents only colour and underline fall back to the paragraph's; bold
        // still comes from the style.
        int32_t color, underline, bold;
    } cases[] = {
        {"the style's values", 0, false, kUnsetCharAttr, 0xFF0000, 1, 1},
        {"inside a table of contents", 0, true, kUnsetCharAttr, 0x00FF00, 0, 1},
        {"the run's own colour", 0, true, 0x0000FF, 0x0000FF, 0, 1},
        {"no style", -1, false, kUnsetCharAttr, 0x00FF00, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPar par(nullptr);
        // The codes are written into the context's current paragraph, so it must be set before the
        // format is applied.
        context.Par = &par;
        TDocxRunFormats formats;
        ClearCharAttrs(formats.Run);
        formats.Run[caCharStyle] = c.charStyle;
        formats.Run[caColor] = c.ownColor;
        formats.ParLevel = DefaultCharAttrs();
        formats.ParLevel[caColor] = 0x00FF00;
        // Emitted records the format the codes written so far have reached. Starting at the
        // defaults makes the first call write codes for what differs from them.
        formats.Emitted = DefaultCharAttrs();
        DocxApplyRunFormat(formats, c.toc, state);
        EXPECT_EQ(formats.Emitted[caColor], c.color);
        EXPECT_EQ(formats.Emitted[caUnderline], c.underline);
        EXPECT_EQ(formats.Emitted[caBold], c.bold);
        const int32_t size = par.Text().Size();
        EXPECT_GT(size, 0);
        // Emitted now matches the wanted format, so a repeated call must add no code and the text
        // keeps its size.
        DocxApplyRunFormat(formats, c.toc, state);
        EXPECT_EQ(par.Text().Size(), size);
        // The paragraph is a local of this iteration, and the context would otherwise keep a
        // dangling pointer to it.
        context.Par = nullptr;
    }
}

} // namespace
