// The body of ODT packages: paragraphs and their text, headings, notes, fields and links as
// the model holds them.
#include "OdtTestSupport.h"

#include "document/fields/TField.h"
#include "editing/fields/FieldEvaluation.h"
#include "foundation/settings/TOptionsHolder.h"

namespace {

// Tests give markup for the body and, where needed, for the two places styles are kept, then ask
// for fields by kind or read paragraphs directly.
class OdtBodyTest : public OdtReadTest
{
protected:
    // Wraps the pieces into a package and loads it; pieces left out stay empty.
    std::unique_ptr<TDoc> LoadBody(const std::string &body, const std::string &automatic = {},
                                   const std::string &styles = {})
    {
        OdtParts parts;
        parts.body = body;
        parts.automatic = automatic;
        parts.styles = styles;
        return Load(parts);
    }

    // The fields of a kind and type, in handle order.
    static std::vector<const TField *> Fields(const TDoc &doc, TFieldKind kind, int type = -1)
    {
        std::vector<const TField *> found;
        // A handle may have no field behind it, hence the null test. Note references and bookmarks
        // are looked up by kind alone, with the type left at -1.
        for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
            if (const TField *field = doc.Field(h);
                field && field->Kind == kind && (type < 0 || field->Type == type))
                found.push_back(field);
        return found;
    }
};

// The cases that name the style J are set justified by this; there a line break is expected to
// bring a tab with it.
constexpr const char *kJustified = "<style:style style:name=\"J\" style:family=\"paragraph\">"
                                   "<style:paragraph-properties fo:text-align=\"justify\"/>"
                                   "</style:style>";

// What each piece of markup leaves in the text of the main story.
TEST_F(OdtBodyTest, MarkupBecomesText)
{
    // A space element gives its count of spaces, and one space when the count is absent or not a
    // number. An empty link leaves a single space. In justified text a line break is preceded by a
    // tab, unless a tab already stands earlier on that line. Unknown and hidden elements vanish
    // with their content, while a variable keeps its shown value. Text deleted under change
    // tracking is dropped, and a text box's paragraphs follow the paragraph that holds the box.
    const struct
    {
        const char *body;
        // In the expected texts \x07 is the line break. The literals are split after it because a
        // following b would be read as another hex digit of the escape.
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"<text:p>a<text:s text:c=\"3\"/>b<text:s/>c<text:s text:c=\"x\"/>d</text:p>",
         {"a   b c d"}},
        {"<text:p>clef \xF0\x9D\x84\x9E kept</text:p>", {"clef \xF0\x9D\x84\x9E kept"}},
        {"<text:p>go <text:a xlink:href=\"http://example.com/\"/>now</text:p>", {"go  now"}},
        {"<text:p text:style-name=\"J\">a<text:line-break/>b</text:p>",
         {"a\t\x07"
          "b"}},
        {"<text:p text:style-name=\"J\">a<text:tab/>c<text:line-break/>b</text:p>",
         {"a\tc\x07"
          "b"}},
        {"<text:p>a<text:line-break/>b</text:p>",
         {"a\x07"
          "b"}},
        {"<text:p>x<text:unknown>hidden</text:unknown><text:hidden-text>no</text:hidden-text>"
         "<text:variable-set text:name=\"v\">1</text:variable-set>y</text:p>",
         {"x1y"}},
        {"<text:tracked-changes><text:changed-region><text:deletion><text:p>gone</text:p>"
         "</text:deletion></text:changed-region></text:tracked-changes><text:p>kept</text:p>",
         {"kept"}},
        {"<text:p>outer<draw:frame><draw:text-box><text:p>boxed</text:p></draw:text-box>"
         "</draw:frame> text</text:p>",
         {"outer text", "boxed"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        // The style is there for each case, but a paragraph that does not name it is not
        // justified.
        auto doc = LoadBody(c.body, kJustified);
        ASSERT_TRUE(doc);
        EXPECT_EQ(Paragraphs(*doc), c.paragraphs);
    }
}

// A heading without style or level is a first-level heading in the style "Heading 1".
TEST_F(OdtBodyTest, UnstyledHeadingIsHeadingOne)
{
    // The heading style is stored under an encoded name and found in the model by its display
    // name, Heading 1.
    const std::string styles =
        "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>"
        "<style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" "
        "style:family=\"paragraph\" style:default-outline-level=\"1\"><style:text-properties "
        "fo:font-weight=\"bold\"/></style:style>";
    auto doc = LoadBody("<text:h>Title</text:h><text:p>Body</text:p>", {}, styles);
    ASSERT_TRUE(doc);
    const TPar &heading = *doc->ParagraphAt(0);
    // Levels count from 0 in the model and from 1 in the file, so level 1 becomes 0.
    EXPECT_EQ(heading.Attrs().OutlineLevel, 0);
    EXPECT_EQ(heading.Attrs().Style, doc->Styles().FindStyle(u"Heading 1"));
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().OutlineLevel, kBodyTextOutlineLevel);
}

// An automatically numbered footnote: the number in the text and at the start of the note,
// followed there by a tab since the note's paragraph hangs.
TEST_F(OdtBodyTest, FootnoteWithAutomaticCitation)
{
    // A left margin of 0.5 cm with a first line drawn back by the same amount makes the paragraph
    // hang.
    const std::string automatic =
        "<style:style style:name=\"Note\" style:family=\"paragraph\">"
        "<style:paragraph-properties fo:margin-left=\"0.5cm\" fo:text-indent=\"-0.5cm\"/>"
        "</style:style>";
    auto doc = LoadBody("<text:p>Text<text:note text:id=\"n1\" text:note-class=\"footnote\">"
                        "<text:note-citation>1</text:note-citation><text:note-body>"
                        "<text:p text:style-name=\"Note\">Said</text:p></text:note-body>"
                        "</text:note> on.</text:p>",
                        automatic);
    ASSERT_TRUE(doc);
    // \x10 stands in the text for the note's number; the citation "1" of the file is not kept as
    // text, since the number is counted automatically.
    EXPECT_EQ(Paragraphs(*doc), std::vector<std::string>{"Text\x10 on."});
    const auto references = Fields(*doc, fkNoteReference);
    ASSERT_EQ(references.size(), 1u);
    // Masked, so that other flags of the note do not matter here.
    EXPECT_EQ(references[0]->NoteFlags & kNoteAutoNumbered, kNoteAutoNumbered);
    bool noteFound = false;
    // The paragraphs of notes come after those of the main text, so the search starts at
    // MainCount.
    for (int32_t i = doc->MainCount(); i < doc->ParagraphCount(); ++i)
        if (Text(*doc->ParagraphAt(i)).starts_with(u"\x10\tSaid"))
            noteFound = true;
    EXPECT_TRUE(noteFound);
}

// Fields keep their shown text as their result, with the codes the rest of the program
// reads.
TEST_F(OdtBodyTest, FieldCodes)
{
    // Each element is loaded alone in a paragraph, must give exactly one field of the type, and
    // that field must carry the code in full.
    const struct
    {
        const char *element;
        int type;
        const char16_t *code;
    } cases[] = {
        {"<text:page-number style:num-format=\"i\">iv</text:page-number>", ftPage,
         u"PAGE \\* roman"},
        {"<text:page-count>3</text:page-count>", ftNumPages, u"NUMPAGES"},
        {"<text:file-name text:display=\"full\">a.odt</text:file-name>", ftFileName,
         u"FILENAME \\p"},
        {"<text:title>T</text:title>", ftTitle, u"TITLE"},
        {"<text:date style:data-style-name=\"N1\">1.2.2020</text:date>", ftDate,
         u"DATE \\@ \"dd.MMMM yy\""},
    };
    // The date style is turned into a picture piece by piece: long day dd, a full stop, long
    // textual month MMMM, a space, short year yy, which gives "dd.MMMM yy". The date case refers
    // to it by the name N1, and the other cases ignore it.
    const std::string automatic =
        "<number:date-style style:name=\"N1\"><number:day number:style=\"long\"/>"
        "<number:text>.</number:text><number:month number:textual=\"true\" "
        "number:style=\"long\"/><number:text> </number:text><number:year "
        "number:style=\"short\"/></number:date-style>";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.element);
        // The std::string in front is needed, as two character pointers cannot be added.
        auto doc = LoadBody(std::string("<text:p>") + c.element + "</text:p>", automatic);
        ASSERT_TRUE(doc);
        const auto fields = Fields(*doc, fkCode, c.type);
        // Fatal, because the next line indexes the first field.
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0]->CodeText, c.code);
    }
}

// A link's text takes the link format of the options, and the text after it none of it.
TEST_F(OdtBodyTest, LinksTakeTheOptionsLinkFormat)
{
    // Two formats that differ in both values show that the link follows the options and not a
    // fixed style.
    struct Case
    {
        int32_t underline, color; // the options' link format
    } cases[] = {{1, 0x0000FF}, {0, 0xFF0000}};
    // A reference to the options shared by the program, so changes here reach the reader; the copy
    // below keeps the old values for the end of the test.
    TEditOptions &options = GetOptionsHolder().Edit;
    const TEditOptions saved = options;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.underline << " " << c.color);
        // The options have to be set before loading, since the format is written into the text as
        // the link is read.
        options.HLinkULine = c.underline;
        options.HLinkColor = c.color;
        auto doc = LoadBody("<text:p><text:a xlink:href=\"http://e.org/\">x</text:a>y</text:p>");
        ASSERT_TRUE(doc);
        TPar &par = *doc->ParagraphAt(0);
        // Positions count from 1: character 1 is the x inside the link, character 2 the y after
        // it, which must have no underline and the automatic color.
        EXPECT_EQ(FormatAt(par, 1)[caUnderline], c.underline);
        EXPECT_EQ(FormatAt(par, 1)[caColor], c.color);
        EXPECT_EQ(FormatAt(par, 2)[caUnderline], 0);
        EXPECT_EQ(FormatAt(par, 2)[caColor], kAutoColor);
    }
    // Later tests in the same process would otherwise load with this test's link format.
    options = saved;
}

// Table-of-contents links to "|outline" locations point to bookmarks h1, h2 at the
// headings, in order; a chapter field names the heading style of its level.
TEST_F(OdtBodyTest, OutlineLinksAndChapterFields)
{
    // Both heading styles are needed: the chapter field is expected to name the style of level 2
    // by its display name.
    const std::string styles =
        "<style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" "
        "style:family=\"paragraph\" style:default-outline-level=\"1\"/>"
        "<style:style style:name=\"Heading_20_2\" style:display-name=\"Heading 2\" "
        "style:family=\"paragraph\" style:default-outline-level=\"2\"/>";
    // The contents come before the headings they point to, so the links refer forward to text not
    // yet read. Their targets repeat the number and text of the heading, as in "#1.One|outline".
    const std::string body =
        "<text:table-of-content><text:table-of-content-source text:outline-level=\"3\"/>"
        "<text:index-body><text:p><text:a xlink:href=\"#1.One|outline\">One</text:a></text:p>"
        "<text:p><text:a xlink:href=\"#2.Two|outline\">Two</text:a></text:p></text:index-body>"
        "</text:table-of-content><text:p>intro</text:p>"
        "<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">One</text:h>"
        "<text:h text:style-name=\"Heading_20_2\" text:outline-level=\"2\">Two</text:h>"
        "<text:p>See <text:chapter text:display=\"name\" text:outline-level=\"2\">Two"
        "</text:chapter></text:p>";
    auto doc = LoadBody(body, {}, styles);
    ASSERT_TRUE(doc);
    const auto toc = Fields(*doc, fkCode, ftToc);
    ASSERT_EQ(toc.size(), 1u);
    // The range in the code is 1-9 although the source element gives outline level 3.
    EXPECT_EQ(toc[0]->CodeText, u"TOC \\h \\o \"1-9\"");
    const auto links = Fields(*doc, fkCode, ftHyperlink);
    ASSERT_EQ(links.size(), 2u);
    // Searched for as a part of the code, so that other switches may stand beside it.
    EXPECT_NE(links[0]->CodeText.find(u"\\l \"h1\""), std::u16string::npos)
        << platform::WideToUtf8(links[0]->CodeText);
    EXPECT_NE(links[1]->CodeText.find(u"\\l \"h2\""), std::u16string::npos);
    std::vector<std::u16string> bookmarks;
    for (const TField *field : Fields(*doc, fkBookmark))
        bookmarks.push_back(field->CodeText);
    // Two bookmarks and no more, in handle order: h1 for the heading One and h2 for Two.
    EXPECT_EQ(bookmarks, (std::vector<std::u16string>{u"h1", u"h2"}));
    const auto chapter = Fields(*doc, fkCode, ftStyleRef);
    ASSERT_EQ(chapter.size(), 1u);
    EXPECT_EQ(chapter[0]->CodeText, u"STYLEREF \"Heading 2\"");
}

// The page of the screenshots: a heading, a paragraph with a footnote, a list and a table
// of two rows of two cells.
TEST_F(OdtBodyTest, FixtureWithHeadingListNoteAndTable)
{
    auto doc = LoadPackageFile(QM_TEST_DATA_DIR "/odt/heading-list-note-table.odt");
    ASSERT_TRUE(doc);
    const std::vector<std::string> paragraphs = Paragraphs(*doc);
    // Later lines index up to 11, so the count must be right before they run.
    ASSERT_EQ(paragraphs.size(), 12u);
    EXPECT_EQ(paragraphs[0], "Reading an OpenDocument file");
    EXPECT_EQ(paragraphs[2], "A bulleted list item");
    EXPECT_EQ(paragraphs[11], "The end of the page.");
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().OutlineLevel, 0);
    // A nonzero value means that the paragraph is in a list, and the next line requires both items
    // to share the same one.
    EXPECT_NE(doc->ParagraphAt(2)->Attrs().List, 0);
    EXPECT_EQ(doc->ParagraphAt(3)->Attrs().List, doc->ParagraphAt(2)->Attrs().List);
    EXPECT_EQ(FormatAt(*doc->ParagraphAt(0), 1)[caSize], 36);
    EXPECT_EQ(Fields(*doc, fkNoteReference).size(), 1u);
    std::vector<int> inTable;
    // Collected from paragraph 4, the line before the table, to the end of the main text.
    for (int32_t i = 4; i < doc->MainCount(); ++i)
        inTable.push_back(doc->ParagraphAt(i)->Attrs().InTable);
    // The six ones are the table: two rows of two cells plus a paragraph that ends each row, 2 *
    // (2 + 1) = 6, between the line before it and the last line.
    EXPECT_EQ(inTable, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 0}));
    // In the dump a tab separates the cells of a row and a line break ends it, so the row-end
    // paragraphs add no lines of their own.
    EXPECT_TRUE(DumpDocumentText(*doc).ends_with(
        "two cells:\nCell A1\tCell B1\nCell A2\tCell B2\nThe end of the page.\n"));
}

} // namespace
