// The RTF reader's formatting words, font and colour tables and style sheet.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/TBorderSet.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/TField.h"
#include "document/styles/FrenchStyleNames.h"
#include "document/styles/TStyle.h"
#include "files/rtf/RtfReader.h"
#include "foundation/TTabManager.h"

namespace {

// Read gives the dump of the first paragraph, with codes in braces between the text, and ParOf
// gives its attributes. Each call loads a new document, so a case starts without the formatting of
// the one before. The space in front of a body that begins with text ends \rtf1 and is not part of
// the text.
class RtfFormattingReaderTest : public LoadTest
{
protected:
    RtfFormattingReaderTest() { FontRegistryEnvironment::Ensure(); }

    std::string Read(const std::string &body)
    {
        return FirstPar(*LoadMemory("{\\rtf1" + body + "}"));
    }
    // The first paragraph's attributes after reading body.
    TParAttrs ParOf(const std::string &body)
    {
        return LoadMemory("{\\rtf1" + body + "}")->ParagraphAt(0)->Attrs();
    }
};

TEST_F(RtfFormattingReaderTest, CharacterWordsAppendTheirCodes)
{
    struct Case
    {
        const char *body;
        const char *par;
    };
    const Case cases[] = {
        {"\\fs1 a\\fs2001 b\\fs2000 c", "ab{size=2000}c"},
        {"\\charscalex0 a\\charscalex600 b", "a{scale=600}b"},
        {"\\up5 a\\dn5 b\\expnd-2 c\\expndtw7 d",
         "{raise=2}a{raise=-2}b{spacing=-10}c{spacing=7}d"},
        {"\\b a\\b b\\b0 c", "{bold=1}ab{bold=0}c"},
        {"{\\ul a}{\\uldb b}\\ulthldash c", "{underline=1}a{underline=0}{underline=3}b{underline=0}"
                                            "{underline=55}c"},
        {"\\kerning1 a\\kerning2 b", "a{kerning=2}b"},
        {"\\super a\\sub b\\nosupersub c", "{vertpos=1}a{vertpos=2}b{vertpos=0}c"},
        {"\\striked1 a\\striked b", "{dstrike=1}a{dstrike=0}b"},
        {"{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255}\\cf1 a\\cf2 b\\cf0 c",
         "{color=#ff0000}a{color=auto}b{color=auto}c"},
        {"{\\colortbl;\\red255\\green0\\blue0;}\\highlight1 a\\chshdng50\\chcbpat0 b",
         "{highlight=#ff0000}ab"},
        {"\\lang1031 a\\b\\i b\\plain c",
         "{lang=1031}a{bold=1}{italic=1}b{bold=0}{italic=0}{lang=1033}c"},
        {"\\deflang1036\\plain a", "{lang=1036}{lang=1036}a"},
        {"\\cs5 a", "{charstyle=5}a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.body), c.par) << c.body;
}

// Inside a table-of-contents result, direct formatting that repeats the "Hyperlink"
// character style is not stored.
TEST_F(RtfFormattingReaderTest, TocEntriesDropFormattingOfTheHyperlinkStyle)
{
    // The reader is driven word by word without RTF text, so the context, colours and style that
    // loading would supply are set up by hand.
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    TLoadContext context(*doc, options);
    context.Par = doc->ParagraphAt(0);
    context.DefaultCharAttrs = DefaultCharAttrs();
    RtfReader reader(context);
    reader.Colors = {kAutoColor, 0xFF0000, 0x00FF00};
    auto hyperlink = std::make_unique<TStyle>(&reader.FileStyles);
    hyperlink->Name = u"hyperlink";
    // The same 10 in Chars[caCharStyle] makes this the current character style.
    hyperlink->FileStyleNumber = 10;
    hyperlink->CharAttrs[caColor] = 0xFF0000;
    reader.FileStyles.AddStyle(std::move(hyperlink));
    reader.Chars[caCharStyle] = 10;
    // The lexer needs writable bytes, and the added space ends the word. The token must be
    // dispatched here, before this copy of the word goes away.
    auto dispatch = [&](std::string word) {
        word += ' ';
        auto *start = reinterpret_cast<uint8_t *>(word.data());
        LexRtfControlWord(start, start + word.size(), reader.Token);
        reader.DispatchWord(LookupRtfKeyword(reader.Token));
    };
    reader.Flags |= rfTocResult;
    // Colour 1 equals the style's and is not stored; colour 2 differs and is. With the flag
    // cleared, colour 1 is stored too.
    dispatch("cf1");
    EXPECT_EQ(reader.Chars[caColor], kAutoColor);
    dispatch("cf2");
    EXPECT_EQ(reader.Chars[caColor], 0x00FF00);
    reader.Flags &= ~rfTocResult;
    dispatch("cf1");
    EXPECT_EQ(reader.Chars[caColor], 0xFF0000);
}

TEST_F(RtfFormattingReaderTest, SpecialCharacters)
{
    EXPECT_EQ(Read(" a\\tab\\line\\page\\column\\chftn\\emdash\\rquote\\bullet"),
              "a{tab}{line}{page}{column}{notenumber}\u2014\u2019\u2022");
    // Within a table a page break cannot stand.
    EXPECT_EQ(Read("\\intbl a\\page"), "a{line}");
}

TEST_F(RtfFormattingReaderTest, ParagraphWordsSetTheirFields)
{
    struct Case
    {
        const char *body;
        int field;
        int32_t value;
    };
    // Levels are capped: \outlinelevel12 becomes 9 and \ilvl12 becomes 8. \sbauto0 gives 0, not
    // the 100 set earlier. \sl0 means 240, and a negative \sl is no multiple even with \slmult1.
    // \hyphpar0 gives 1 because the field holds the opposite. \pard clears \pagebb before the
    // text, but not once the paragraph has text. Colours keep blue in the high byte, so blue is
    // 0xFF0000.
    const Case cases[] = {
        {"\\li720\\fi-360 x", pfFirstIndent, -360},
        {"\\li720\\fi-360 x", pfLeftIndent, 720},
        {"\\qc x", pfAlignment, 1},
        {"\\sbauto1 x", pfSpaceBefore, kAutoSpacing},
        {"\\sb100\\sbauto1\\sbauto0 x", pfSpaceBefore, 0},
        {"\\sl0 x", pfLineSpacing, 240},
        {"\\sl-300\\slmult1 x", pfLineMultiple, 0},
        {"\\sl360\\slmult1 x", pfLineMultiple, 1},
        {"\\outlinelevel12 x", pfOutlineLevel, 9},
        {"\\ilvl12 x", pfListLevel, 8},
        {"\\keepn\\keepnoff x", pfKeepWithNext, 0},
        {"\\hyphpar0 x", pfNoHyphenation, 1},
        {"\\pagebb\\pard x", pfPageBreakBefore, 0},
        {" x\\pagebb\\pard y", pfPageBreakBefore, 1},
        {"{\\colortbl;\\red0\\green0\\blue255;}\\cbpat1 x", pfShading, 0xFF0000},
        {"{\\colortbl;\\red0\\green0\\blue255;}\\shading50\\cbpat1 x", pfShading, kAutoColor},
        {"\\intbl x", pfInTable, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetParAttr(ParOf(c.body), c.field), c.value) << c.body;
}

TEST_F(RtfFormattingReaderTest, TabsAreCollectedUntilTheParagraphEnds)
{
    struct Case
    {
        const char *body;
        std::vector<TTabStop> stops;
    };
    // \jclisttab drops the one stop that follows it, so 500 is missing and 600 is kept. Stops come
    // out ordered by position, the bar at 300 before 900, and \pard discards those collected so
    // far.
    const std::vector<Case> cases = {
        {"\\tqr\\tldot\\tx8000 x\\par", {{8000, ttRight, tlDots}}},
        {"\\jclisttab\\tx500\\tx600 x\\par", {{600, ttLeft, tlNone}}},
        {"\\tx900\\tb300 x\\par", {{300, ttBar, tlNone}, {900, ttLeft, tlNone}}},
        {"\\tx900\\pard x\\par", {}},
    };
    for (const Case &c : cases) {
        // TabTable is looked up in TabManager, not in the document, which is already destroyed
        // when ParOf returns.
        const TTabTable &table = TabManager().Table(ParOf(c.body).TabTable);
        ASSERT_EQ(table.size(), c.stops.size()) << c.body;
        for (size_t i = 0; i < table.size(); ++i) {
            const TTabStop stop = UnpackTabWord(table[i]);
            EXPECT_EQ(stop.Position, c.stops[i].Position) << c.body;
            EXPECT_EQ(stop.Type, c.stops[i].Type) << c.body;
            EXPECT_EQ(stop.Leader, c.stops[i].Leader) << c.body;
        }
    }
}

TEST_F(RtfFormattingReaderTest, BorderWordsBuildTheParagraphsBorderSet)
{
    // \brdrb picks the side and the words after it fill in that line. \brdrcf2 counts from the
    // automatic entry 0, so it means red, stored as 0x0000FF.
    const TParAttrs attrs = ParOf("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                                  "\\brdrb\\brdrs\\brdrdb\\brdrw15\\brsp20\\brdrcf2 x\\par");
    const TBorderLine &bottom = GetBorderSet(attrs.BorderSet)->Lines[bsBottom];
    EXPECT_EQ(bottom.Type, kSingleBorderLine); // the second style word found no target
    EXPECT_EQ(bottom.Width, 15);
    EXPECT_EQ(bottom.Spacing, 20);
    EXPECT_EQ(bottom.Color, 0x0000FF);
    EXPECT_EQ(GetBorderSet(attrs.BorderSet)->Lines[bsTop].Type, kNoBorderLine);
}

TEST_F(RtfFormattingReaderTest, DropCapJoinsTheFollowingParagraph)
{
    const auto doc =
        LoadMemory("{\\rtf1\\dropcapli3\\dropcapt1\\dxfrtext40 O\\par\\pard nce\\par}");
    const std::string par = FirstPar(*doc);
    ASSERT_EQ(par.rfind("{field ", 0), 0u) << par;
    // The handle is read from the dump, not assumed: "{field " is seven characters, and stoi stops
    // at the brace.
    const int32_t handle = std::stoi(par.substr(7));
    EXPECT_EQ(par, "{field " + std::to_string(handle) + "}O{fieldend " + std::to_string(handle) +
                       "}nce{par}");
    const TField *field = doc->Field(handle);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Kind, fkDropCap);
    ASSERT_EQ(field->Block->Size(), 8);
    EXPECT_EQ(field->Block->Data()[0], 1);
    EXPECT_EQ(field->Block->Data()[1], 3);
    EXPECT_EQ(field->Block->Data()[2], 40);
}

TEST_F(RtfFormattingReaderTest, FontTables)
{
    struct Case
    {
        const char *body;
        const char *par;
    };
    // \'a5 becomes U+0104 under character set 238, so the current font decides how text bytes
    // decode. \f99 is not in the table and falls back to the default font. The \panose group adds
    // nothing to the name, and an entry with an empty name makes no font code.
    const Case cases[] = {
        // The first entry is the default, whatever \deff says; a CE name finds its face.
        {"\\deff1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset238 Times New "
         "Roman CE;}}x\\f1 y\\'a5\\f99 z",
         "{font=\"Arial\"}x{font=\"Times New Roman\"}y\u0104{font=\"Arial\"}z"},
        {"{\\fonttbl{\\f2{\\*\\panose 020b0604020202020204}Arial;}}x", "{font=\"Arial\"}x"},
        {"{\\fonttbl\\f0\\fnil Courier;\\f1\\fnil Symbol;}\\f1 x",
         "{font=\"Courier\"}{font=\"Symbol\"}x"},
        // A name decodes in its entry's character set.
        {"{\\fonttbl{\\f0\\fcharset238 Zk\\'b9;}}x", "{font=\"Zk\u0105\"}x"},
        {"{\\fonttbl{\\f0\\fcharset0 ;}}x", "x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.body), c.par) << c.body;
}

TEST_F(RtfFormattingReaderTest, StyleSheetEntries)
{
    const auto doc = LoadMemory(
        "{\\rtf1{\\stylesheet{\\ql\\fs20 Normal;}{\\s1\\ql\\b\\sbasedon0\\snext2 Heading 1;}"
        "{\\*\\cs10 Hyperlink;}{\\s3\\ds Section;}{\\b Unnumbered;}"
        "{\\s2\\sbasedon222{\\*\\keycode \\shift\\ctrl A}\\tx500 Body;}"
        "{\\s4\\sbasedon2\\b\\i{\\*\\stloverrides\\i}{\\*\\keycode \\fn5} Own;}}"
        "\\s2 x\\par\\s7 y}");
    const TStyleList &styles = doc->Styles();
    // Four of the seven entries become styles; Hyperlink, Section and Unnumbered do not. Indexes
    // close up, so \s4 is styles[3].
    ASSERT_EQ(styles.Count(), 4);
    EXPECT_EQ(styles[0].Name, u"Normal");
    EXPECT_EQ(styles[0].CharAttrs[caSize], 20);
    EXPECT_EQ(styles[1].Name, u"Heading 1");
    EXPECT_EQ(styles[1].CharAttrs[caBold], 1);
    EXPECT_EQ(styles[1].Base, 0);
    EXPECT_EQ(styles[1].Next, 2);
    EXPECT_EQ(styles[2].Name, u"Body");
    // \sbasedon222 matches no entry of the sheet, so there is no base. Without \snext a style is
    // followed by itself.
    EXPECT_EQ(styles[2].Base, -1);
    EXPECT_EQ(styles[2].Next, 2);
    // Modifiers sit in the low byte, shift and control together making 5, and the key in the byte
    // above. \fn5 gives the key 5 + 111 = 116.
    EXPECT_EQ(styles[2].HotKey, 5u | THotKeyValue{'A'} << 8);
    EXPECT_EQ(TabManager().Table(styles[2].ParAttrs.TabTable).size(), 1u);
    EXPECT_EQ(styles[3].Base, 2);
    // \stloverrides lists the formatting that is the style's own: italic is listed and kept, bold
    // is not and reads as unset although the entry has \b.
    EXPECT_EQ(styles[3].CharAttrs[caBold], kUnsetCharAttr);
    EXPECT_EQ(styles[3].CharAttrs[caItalic], 1);
    EXPECT_EQ(styles[3].HotKey, THotKeyValue{5 + 111} << 8);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, 2);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, 0); // no style 7
    // Words read for the styles left no codes in the text.
    EXPECT_EQ(FirstPar(*doc), "x{par}");
}

TEST_F(RtfFormattingReaderTest, StyleBaseCyclesAreBroken)
{
    const auto doc = LoadMemory("{\\rtf1{\\stylesheet{\\s1\\sbasedon2 A;}{\\s2\\sbasedon1 B;}}x}");
    const TStyleList &styles = doc->Styles();
    ASSERT_EQ(styles.Count(), 3);
    // Either link may be the one that is cut. With both left, following Base from style to style
    // would never end.
    EXPECT_TRUE(styles[1].Base == -1 || styles[2].Base == -1);
}

TEST(FrenchStyleNamesTest, NamesGiveTheirBuiltInStyles)
{
    // The whole name decides: "Titre" with a level is a heading, but alone it is the title. A name
    // that is not French gives an empty string.
    EXPECT_EQ(FrenchStyleNameToBuiltIn(u"Titre 1"), u"Heading 1");
    EXPECT_EQ(FrenchStyleNameToBuiltIn(u"liste à puces 3"), u"List Bullet 3");
    EXPECT_EQ(FrenchStyleNameToBuiltIn(u"Titre TM"), u"TOC Title");
    EXPECT_EQ(FrenchStyleNameToBuiltIn(u"Titre"), u"Title");
    EXPECT_EQ(FrenchStyleNameToBuiltIn(u"Überschrift 1"), u"");
}

} // namespace
