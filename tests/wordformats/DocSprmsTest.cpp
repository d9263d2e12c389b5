// Character and paragraph properties of DOC files of both versions: what the SPRMs do to
// the text's codes and the paragraphs' attributes, and how runs merge with styles.
#include "tests/wordformats/DocTestFiles.h"

#include "document/StyleListRefusal.h"
#include "document/TBorderSet.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/TField.h"
#include "foundation/TTabManager.h"

namespace {

class DocSprmsTest : public DocFileTest
{
protected:
    // A character shading operand: its size, automatic foreground, silver background,
    // clear pattern.
    static std::string SilverShading()
    {
        return Byte(10) + Le32(0xFF000000) + Le32(0xC0C0C0) + Le16(0);
    }

    // "ab" with the character run over "b"; the first paragraph as the dump shows it.
    std::string Chars(const std::string &sprms, bool word97 = true, const std::string &text = "ab")
    {
        DocFileSpec spec = OnePiece(text, word97);
        spec.fonts = {{"Times New Roman", 0, {}}, {"Arial", 204, {}}, {"MS Mincho", 128, {}}};
        spec.styles = {NormalStyle(word97)};
        spec.standardFont = 3; // none: the text keeps the model's default font
        spec.charRuns = Around(static_cast<uint32_t>(text.size()),
                               {1, static_cast<uint32_t>(text.size()), sprms});
        auto doc = Load(spec);
        return FirstPar(*doc);
    }

    // The first paragraph's attributes after a paragraph run with sprms.
    TParAttrs Par(const std::string &sprms, bool word97 = true)
    {
        DocFileSpec spec = OnePiece("para\r", word97);
        spec.parRuns = {{0, 5, sprms}};
        auto doc = Load(spec);
        return doc->ParagraphAt(0)->Attrs();
    }
};

TEST_F(DocSprmsTest, CharacterSprmsOfBothVersions)
{
    const struct
    {
        const char *what;
        std::string sprms;
        bool word97;
        std::string dump;
    } cases[] = {
        {"bold", Sprm(0x0835, Byte(1)), true, "a{bold=1}b"},
        {"Word 6 italic", Sprm(86, Byte(1), false), false, "a{italic=1}b"},
        {"size 2 and 2000 taken", Sprm(0x4A43, Le16(2000)), true, "a{size=2000}b"},
        {"size 2", Sprm(0x4A43, Le16(2)), true, "a{size=2}b"},
        {"size 1 ignored", Sprm(0x4A43, Le16(1)), true, "ab"},
        {"size 2001 ignored", Sprm(0x4A43, Le16(2001)), true, "ab"},
        {"raise -3 half-points", Sprm(0x4845, Le16(static_cast<uint16_t>(-3))), true,
         "a{raise=-1}b"},
        {"Word 6 raise", Sprm(101, Byte(6), false), false, "a{raise=3}b"},
        {"ico colour", Sprm(0x2A42, Byte(6)), true, "a{color=#ff0000}b"},
        {"ico above 16 automatic", Sprm(0x2A42, Byte(17)), true, "ab"},
        {"COLORREF colour", Sprm(0x6870, Le32(0x00FF00)), true, "a{color=#00ff00}b"},
        {"unknown underline single", Sprm(0x2A3E, Byte(0x70)), true, "a{underline=1}b"},
        {"highlight ico", Sprm(0x2A0C, Byte(7)), true, "a{highlight=#ffff00}b"},
        {"clear shading", Sprm(0xCA71, SilverShading()), true, "a{highlight=#c0c0c0}b"},
        // A highlight is drawn over the shading, whichever comes first.
        {"shading after a highlight", Sprm(0x2A0C, Byte(7)) + Sprm(0xCA71, SilverShading()), true,
         "a{highlight=#ffff00}b"},
        {"highlight after shading", Sprm(0xCA71, SilverShading()) + Sprm(0x2A0C, Byte(7)), true,
         "a{highlight=#ffff00}b"},
        {"superscript", Sprm(0x2A48, Byte(1)), true, "a{vertpos=1}b"},
        {"spacing", Sprm(0x8840, Le16(40)), true, "a{spacing=40}b"},
        {"scale 601 ignored", Sprm(0x4852, Le16(601)), true, "ab"},
        {"font beyond the table", Sprm(0x4A4F, Le16(9)), true, "ab"},
        {"deleted text dropped", Sprm(0x0800, Byte(1)), true, "a"},
        {"unknown SPRM skipped", Sprm(0x2A99, Byte(1)) + Sprm(0x0835, Byte(1)), true, "a{bold=1}b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Chars(c.sprms, c.word97), c.dump) << c.what;
}

TEST_F(DocSprmsTest, FontsGiveTheirCodePage)
{
    EXPECT_EQ(Chars(Sprm(0x4A4F, Le16(1)), true, "a\xC0"), "a{font=\"Arial\"}\xD0\x90");
    // A Word 6 file of a double-byte font reads lead and trail byte as one character.
    EXPECT_EQ(Chars(Sprm(93, Le16(2), false), false, "a\x82\xA0"),
              "a{font=\"MS Mincho\"}\xE3\x81\x82");
}

TEST_F(DocSprmsTest, ParagraphSprms)
{
    const TParAttrs justified = Par(Sprm(0x2403, Byte(3)));
    EXPECT_EQ(justified.Alignment, 3);
    EXPECT_EQ(Par(Sprm(0x2403, Byte(4))).Alignment, 0);
    EXPECT_EQ(Par(Sprm(5, Byte(2), false), false).Alignment, 2);
    const TParAttrs indents =
        Par(Sprm(0x8411, Le16(static_cast<uint16_t>(-360))) + Sprm(0x840E, Le16(720)));
    EXPECT_EQ(indents.FirstIndent, -360);
    EXPECT_EQ(indents.LeftIndent, 0); // a first-line indent alone sets the left indent
    EXPECT_EQ(indents.RightIndent, 720);
    const TParAttrs spacing =
        Par(Sprm(0xA413, Le16(120)) + Sprm(0x245C, Byte(1)) + Sprm(0x6412, Le16(360) + Le16(1)));
    EXPECT_EQ(spacing.SpaceBefore, 120);
    EXPECT_EQ(spacing.SpaceAfter, kAutoSpacing);
    EXPECT_EQ(spacing.LineSpacing, 360);
    EXPECT_EQ(spacing.LineMultiple, 1);
    EXPECT_EQ(Par(Sprm(0x2406, Byte(1))).KeepWithNext, 1);
    EXPECT_EQ(Par(Sprm(0x2640, Byte(2))).OutlineLevel, 2);
    EXPECT_EQ(Par(Var(0xC64D, Le32(kAutoColor) + Le32(0x00FFFF) + Le16(0))).Shading, 0x00FFFF);
    // Word 6 shading: foreground ico 0, clear pattern, background ico 7.
    EXPECT_EQ(Par(Sprm(47, Le16(7 << 5), false), false).Shading, 0x00FFFF);
}

TEST_F(DocSprmsTest, ADropCapPropertyMakesTheLettersTheDropCapOfTheNextParagraph)
{
    // sprmPDcs: dropped (1) or in the margin (2) in bits 0-2, lines in bits 3-7.
    const struct
    {
        const char *what;
        std::string text;
        uint32_t dropped; // the end of the run with the drop cap
        uint16_t dcs;
        std::string dump;
        bool dropCap;
    } cases[] = {
        {"three lines dropped", "W\rhen\r", 2, 1 | 3 << 3, "When\n", true},
        {"in the margin", "W\rhen\r", 2, 2 | 2 << 3, "When\n", true},
        {"kind 0 is no drop cap", "W\rhen\r", 2, 3 << 3, "W\nhen\n", false},
        {"the last mark ends its paragraph: nothing follows to drop into", "ab\rW\r", 5, 1 | 3 << 3,
         "ab\nW\n", false},
    };
    for (const auto &c : cases) {
        DocFileSpec spec = OnePiece(c.text);
        spec.parRuns = Around(static_cast<uint32_t>(c.text.size()),
                              {c.dropped - 2, c.dropped, Sprm(0x442C, Le16(c.dcs))});
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(DumpDocumentText(*doc), c.dump) << c.what;
        const ObjectHandle field = doc->DropCapOfPar(0);
        EXPECT_EQ(field != kNoHandle, c.dropCap) << c.what;
        if (field == kNoHandle)
            continue;
        const DropCapRecord record = ReadDropCapRecord(*doc->Field(field));
        EXPECT_EQ(record.Position, c.dcs & 7) << c.what;
        EXPECT_EQ(record.Lines, c.dcs >> 3) << c.what;
    }
}

TEST_F(DocSprmsTest, BorderForms)
{
    const auto line = [&](const std::string &sprms, bool word97, int side) {
        const TBorderSet *set = GetBorderSet(Par(sprms, word97).BorderSet);
        return set ? set->Lines[side] : TBorderLine{};
    };
    // BRC80: 1.5 pt (12 eighths), type 28 becomes single, ico 6, spacing 4 pt.
    const TBorderLine brc80 =
        line(Sprm(0x6425, Le32(12 | 28 << 8 | 6 << 16 | 4u << 24)), true, bsLeft);
    EXPECT_EQ(brc80.Width, 30);
    EXPECT_EQ(brc80.Type, kSingleBorderLine);
    EXPECT_EQ(brc80.Color, 0x0000FF);
    EXPECT_EQ(brc80.Spacing, 80);
    const TBorderLine brc =
        line(Sprm(0xC64F, Byte(8) + Le32(0x123456) + Le32(8 | 3 << 8)), true, bsLeft);
    EXPECT_EQ(brc.Width, 20);
    EXPECT_EQ(brc.Type, 3);
    EXPECT_EQ(brc.Color, 0x123456);
    // Word 6: width code 6 is a double line.
    const TBorderLine word6 = line(Sprm(39, Le16(6 | 2 << 6), false), false, bsLeft);
    EXPECT_EQ(word6.Width, 15);
    EXPECT_EQ(word6.Type, 6);
    EXPECT_EQ(word6.Color, 0xFF0000);
    const TBorderLine none =
        line(Sprm(0x6425, Le32(1 | 1 << 8)) + Sprm(0x6424, Le32(0xFFFFFFFF)), true, bsTop);
    EXPECT_EQ(none.Type, kNoBorderLine);
    EXPECT_EQ(none.Width, 0);
    // A left border given as zero means no borders at all.
    EXPECT_EQ(Par(Sprm(0x6425, Le32(0)) + Sprm(0x6424, Le32(8 | 1 << 8))).BorderSet, 0);
}

TEST_F(DocSprmsTest, TabStops)
{
    const auto tabs = [&](const std::string &sprms) {
        std::vector<TTabStop> stops;
        const int16_t table = Par(sprms).TabTable;
        if (table > 0)
            for (TTabWord word : TabManager().Table(table))
                stops.push_back(UnpackTabWord(word));
        return stops;
    };
    // Added: 720 right with leader 5 (becomes 3), 1440 of alignment 6 (ignored), 2160
    // of alignment 7 (left).
    const std::string added = Var(0xC60D, Byte(0) + Byte(3) + Le16(720) + Le16(1440) + Le16(2160) +
                                              Byte(2 | 5 << 3) + Byte(6) + Byte(7));
    const std::vector<TTabStop> stops = tabs(added);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].Position, 720);
    EXPECT_EQ(stops[0].Type, ttRight);
    EXPECT_EQ(stops[0].Leader, tlUnderline);
    EXPECT_EQ(stops[1].Position, 2160);
    EXPECT_EQ(stops[1].Type, ttLeft);
    // The change form removes 700-740 around 720, then adds 3000; a close range list
    // that runs past the operand is read no further.
    const std::string changed =
        added + Var(0xC615, Byte(1) + Le16(720) + Le16(20) + Byte(1) + Le16(3000) + Byte(1));
    const std::vector<TTabStop> after = tabs(changed);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].Position, 2160);
    EXPECT_EQ(after[1].Position, 3000);
    EXPECT_EQ(after[1].Type, ttCentre);
    EXPECT_EQ(tabs(added + Var(0xC615, Byte(200) + Le16(720))).size(), 2u);
}

// The rules of merging runs with their paragraph's style.
TEST_F(DocSprmsTest, TogglesMergeWithTheParagraphStyle)
{
    const auto dump = [&](const std::string &runSprms) {
        DocFileSpec spec = OnePiece("ab\r");
        spec.styles = {NormalStyle(), {4094, 1, 0, 1, u"Strong", {}, Sprm(0x0835, Byte(1))}};
        spec.parRuns = {{0, 3, {}, 1}};
        spec.charRuns = Around(3, {1, 2, runSprms});
        auto doc = Load(spec);
        return FirstPar(*doc);
    };
    const struct
    {
        const char *what;
        std::string sprms;
        std::string dump;
    } cases[] = {
        {"129 in a bold style", Sprm(0x0835, Byte(129)), "{bold=1}a{bold=0}b{bold=1}{par}"},
        {"128 as the style", Sprm(0x0835, Byte(128)), "{bold=1}ab{par}"},
        {"two 129 cancel", Sprm(0x0835, Byte(129)) + Sprm(0x0835, Byte(129)), "{bold=1}ab{par}"},
        {"plain 0", Sprm(0x0835, Byte(0)), "{bold=1}a{bold=0}b{bold=1}{par}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dump(c.sprms), c.dump) << c.what;
}

TEST_F(DocSprmsTest, EastAsianHintAndHyperlinkStyleInTableOfContents)
{
    // A hint without East Asian font takes the first font of an East Asian set.
    EXPECT_EQ(Chars(Sprm(0x286F, Byte(1))), "a{font=\"MS Mincho\"}b");
    const auto linked = [&](const std::string &text, uint32_t first, uint32_t limit) {
        DocFileSpec spec = OnePiece(text);
        spec.styles = {NormalStyle(), {85, 2, 4095, 1, u"Hyperlink", {}, Sprm(0x2A42, Byte(2))}};
        spec.charRuns =
            Around(static_cast<uint32_t>(text.size()), {first, limit, Sprm(0x4A30, Le16(1))});
        auto doc = Load(spec);
        return FirstPar(*doc);
    };
    EXPECT_EQ(linked("\x13 TOC \\o \x14"
                     "entry\x15",
                     10, 15),
              "{field 1}entry{fieldend 1}");
    EXPECT_EQ(linked("\x13 REF x \x14"
                     "entry\x15",
                     9, 14),
              "{field 1}{charstyle=1}{color=#0000ff}entry{fieldend 1}");
}

} // namespace

namespace {

class DocStyleChangeTest : public DocFileTest
{
};

// A piece whose paragraph run sets another style inside a paragraph: the codes already in
// the paragraph give way to the new style's.
TEST_F(DocStyleChangeTest, AStyleSetMidParagraphRewritesItsCodes)
{
    DocFileSpec spec;
    spec.pieces = {{"ab", false, 0, {}}, {"cd\r", false, 0, {}}};
    spec.styles = {NormalStyle(),
                   {4094, 1, 0, 1, u"Strong", {}, Sprm(0x0835, Byte(1)) + Sprm(0x2A42, Byte(6))}};
    spec.parRuns = {{0, 2, {}}, {2, 5, Sprm(0x4600, Le16(1))}};
    spec.charRuns = {{0, 2, Sprm(0x0836, Byte(1))}, {2, 5, {}}};
    auto doc = Load(spec);
    const std::string par = FirstPar(*doc);
    EXPECT_EQ(par.find("{italic=1}"), std::string::npos) << par;
    EXPECT_EQ(par.substr(par.find("ab")), "abcd{par}") << par;
    EXPECT_NE(par.find("{bold=1}"), std::string::npos) << par;
    EXPECT_NE(par.find("{color=#ff0000}"), std::string::npos) << par;
}

// ilfo 0 switches the style's list off for the paragraph (its number, if any, is typed).
TEST_F(DocStyleChangeTest, ListOverrideZeroRefusesTheStylesList)
{
    DocFileSpec spec = OnePiece("a\rb\r");
    spec.styles = {NormalStyle(), {4094, 1, 0, 1, u"Listed", Sprm(0x460B, Le16(1)), {}}};
    spec.lists = {{4, true, {{1, nfDecimal, 0, {}, {}, std::u16string(1, u'\0') + u")"}}}};
    spec.overrides = {{4, {}}};
    spec.parRuns = {{0, 2, Sprm(0x460B, Le16(0)), 1}, {2, 4, {}, 0}};
    auto doc = Load(spec);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().List, 0);
    EXPECT_TRUE(RefusesStyleList(doc->ParagraphAt(0)->Attrs()));
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().List, 0);
}

} // namespace
