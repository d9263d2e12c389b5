// The table of contents of ocBuildTableOfContents: which paragraphs become entries at which level,
// the entries' text, bookmarks and fields, the message when there are no headings, the rebuild in
// place and ocRemoveTableOfContents; each build undone in one step.
#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleManager.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/TableOfContents.h"
#include "editing/paragraphs/BuiltInStyles.h"
#include "platform/Unicode.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// One paragraph of a test document. The direct outline level is used only when heading is 0, since
// a heading gets the level that goes with its number.
struct Para
{
    std::string text;                        // notation, without the paragraph mark
    int32_t heading;                         // 1-9: Heading n; 0 Normal
    int32_t outline = kBodyTextOutlineLevel; // a direct outline level
};

// The styles of template documents made in the test.
class ListStyles : public TemplateStyles
{
public:
    // Keeps only a reference, so the document that owns the list has to outlive this object.
    explicit ListStyles(const TStyleList &styles) : styles_(styles) {}
    const TStyleList &Styles() const override { return styles_; }

private:
    const TStyleList &styles_;
};

// Stands in for the source of template styles while it exists. The two documents are borrowed, and
// a null one means that there is no such template.
class TestTemplates : public TemplateStyleSource
{
public:
    std::unique_ptr<TemplateStyles> OpenFormatTemplate(const TDoc &) override
    {
        return format ? std::make_unique<ListStyles>(format->Styles()) : nullptr;
    }
    std::unique_ptr<TemplateStyles> OpenTemplate(const WideString &name) override
    {
        // The name is recorded before the lookup, so a request shows up even when no template is
        // found.
        opened.push_back(name);
        return named ? std::make_unique<ListStyles>(named->Styles()) : nullptr;
    }

    TDoc *format = nullptr;
    TDoc *named = nullptr;
    std::vector<WideString> opened;

private:
    // Installs this object in the service slot for its own lifetime, so two cases never share a
    // source.
    ScopedService<TemplateStyleSource> installed_{TemplateStyleSourceSlot(), *this};
};

// A template whose TOC styles have the sizes given (half-points), in level order.
std::unique_ptr<TDoc> TemplateWithTocSizes(const std::vector<int32_t> &sizes)
{
    // The document holds only the TOC styles asked for: {40} gives TOC 1 alone, and a search for
    // TOC 2 in it finds nothing.
    std::unique_ptr<TDoc> made = NewDocumentWithoutWindow();
    const TStyleList &defaults = StyleManager().DefaultList();
    for (size_t k = 0; k < sizes.size(); ++k) {
        const TBuiltInStyleId id = TBuiltInStyleId(bsToc1 + k);
        const int32_t index = made->Styles().AddStyle(
            std::make_unique<TStyle>(&made->Styles(), defaults[defaults.FindBuiltIn(id)]));
        // The copied base was an index in the default list. Without a base the style stands by
        // itself, and its size is exactly the one given.
        made->Styles()[index].Base = -1;
        made->Styles()[index].CharAttrs[caSize] = sizes[k];
    }
    return made;
}

class TableOfContentsTest : public TextOpsTest
{
protected:
    // The operations are registered first, so that the requests and bookmark calls in the tests
    // have something to handle them.
    TableOfContentsTest()
    {
        RegisterBookmarkOperations();
        RegisterHyperlinkOperations();
        RegisterTableOfContentsOperations();
    }

    // The paragraphs in Normal and the default set's Heading styles.
    void Document(const std::vector<Para> &pars)
    {
        doc = NewDocumentWithWindow();
        const TStyleList &defaults = StyleManager().DefaultList();
        // Normal is added first and gets index 0, which the Base and Next set below rely on.
        // Heading 4 is included so that a heading below the default three levels can be tested.
        for (TBuiltInStyleId id = bsNormal; id <= bsHeading1 + 3; ++id) {
            const int32_t index = doc->Styles().AddStyle(
                std::make_unique<TStyle>(&doc->Styles(), defaults[defaults.FindBuiltIn(id)]));
            doc->Styles()[index].Base = id == bsNormal ? -1 : 0;
            doc->Styles()[index].Next = 0;
        }
        doc->Styles()[0].ParAttrs.OutlineLevel = kBodyTextOutlineLevel;
        for (const Para &p : pars) {
            TPar &par = Par(p.text + "{23=2}");
            const TBuiltInStyleId id =
                p.heading ? TBuiltInStyleId(bsHeading1 + p.heading - 1) : bsNormal;
            // FindBuiltIn gives a negative index for a style the document lacks; the paragraph
            // then falls back to Normal.
            par.Attrs().Style = std::max(doc->Styles().FindBuiltIn(id), 0);
            // Outline levels count from 0: Heading 1 has level 0. Any other paragraph takes its
            // direct level, which is body text unless the test gives one.
            par.Attrs().OutlineLevel = p.heading ? p.heading - 1 : p.outline;
        }
    }
    void Build(TTOC_Options options) { Perform(*doc, TBuildTableOfContentsRequest{options}); }
    // Finds the table's field and writes its extent to range. Positions are refreshed first
    // because a build or removal shifts them. The handle tests as false when there is no table.
    ObjectHandle Toc(TTextRange &range)
    {
        UpdateFieldPositions(*doc);
        return FindField(*doc, {0, 0}, &range, fkCode, ftToc, nullptr);
    }
    // The table's paragraphs as "n:text", n the TOC level of the style (0 another style),
    // the page number placeholder and anything after the last blank left out.
    std::vector<std::string> Entries()
    {
        TTextRange range;
        std::vector<std::string> out;
        if (!Toc(range))
            return out;
        for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
            const TPar &par = *doc->ParagraphAt(i);
            const TBuiltInStyleId id = doc->Styles()[par.Attrs().Style].BuiltInId;
            // The nine TOC styles have consecutive ids, so the distance from bsToc1 gives the
            // level; a title style yields 0.
            const int32_t level = id >= bsToc1 && id < bsToc1 + 9 ? id - bsToc1 + 1 : 0;
            std::string text;
            // Stops before the paragraph mark. The cast to char is enough because the test texts
            // are plain ASCII.
            for (int32_t at = 0; at + 1 < par.Length(); ++at)
                text += static_cast<char>(par.CharAt(at));
            // An entry ends in a blank and its page number, which are cut off at the last blank.
            // Other paragraphs, such as a title, keep their full text.
            if (level > 0)
                text = text.substr(0, text.rfind(' '));
            out.push_back(std::to_string(level) + ":" + text);
        }
        return out;
    }
    // Counts the fields of one kind and type in the whole document, from its start to the end of
    // its last paragraph.
    int32_t CountFields(uint8_t kind, uint8_t type)
    {
        std::vector<ObjectHandle> found;
        const int32_t last = doc->ParagraphCount() - 1;
        CollectFieldsOfRanges(*doc, nullptr, {{0, 0}, {last, doc->ParagraphAt(last)->Length()}},
                              kind, type, found);
        return int32_t(found.size());
    }
};

TEST_F(TableOfContentsTest, EntriesFollowTheLevelsTheOptionsGive)
{
    TTOC_Options plain;
    TTOC_Options noOutline;
    // Only paragraphs in a heading style count then, so "Direct", which has nothing but an outline
    // level, drops out.
    noOutline.UseOutlineLevels = 0;
    TTOC_Options styles;
    // A style name followed by the level its paragraphs get. Heading 2 is listed at level 1, so
    // "Detail" becomes "1:Detail" and Heading 1 is left out altogether.
    styles.StyleList = u"heading 2,1";
    struct Case
    {
        const char *name;
        TTOC_Options options;
        std::vector<std::string> expected;
    };
    // By default "Body text" has no level, "Too deep" lies below level 3 and the empty heading has
    // no text, so none of them becomes an entry. In the entry for "Line" the line break and the
    // tab turn into blanks. "Direct" has outline level 1, counted from 0, and so appears as TOC 2.
    const std::vector<Para> pars = {
        {"Intro", 1},     {"Body text", 0}, {"Detail", 2},
        {"Too deep", 4},  {"", 1},          {"Line{23=7}break{23=9}tab", 3},
        {"Direct", 0, 1},
    };
    const Case cases[] = {
        {"Heading 1-3 and direct levels",
         plain,
         {"1:Intro", "2:Detail", "3:Line break tab", "2:Direct"}},
        {"without \\u no direct level", noOutline, {"1:Intro", "2:Detail", "3:Line break tab"}},
        {"a styles text", styles, {"1:Detail"}},
    };
    for (const Case &c : cases) {
        Document(pars);
        Caret(0, 0);
        const std::vector<std::string> before = Texts();
        Build(c.options);
        EXPECT_EQ(Entries(), c.expected) << c.name;
        // Every entry has one page reference, and there are none besides.
        EXPECT_EQ(CountFields(fkCode, ftPageRef), int32_t(c.expected.size())) << c.name;
        Undo();
        EXPECT_EQ(Texts(), before) << c.name << ": one undo takes the table away";
    }
}

TEST_F(TableOfContentsTest, HeadingsKeepTheirBookmarksAndTheTableGetsOne)
{
    Document({{"Intro", 1}, {"Detail", 2}});
    // "Mine" covers the text of the first heading, so the build can refer to it and need not make
    // a second bookmark there.
    doc->Selection().SetRange(0, 0, 0, 5);
    InsertBookmark(*doc, u"Mine");
    Caret(0, 0);
    Build({});
    EXPECT_TRUE(BookmarkExists(*doc, u"Mine"));
    EXPECT_TRUE(BookmarkExists(*doc, u"_Table_Of_Contents"));
    const int32_t bookmarks = CountFields(fkBookmark, 255);
    EXPECT_EQ(bookmarks, 3) << "Mine, one made on Detail, the table's";
    // Built again with the caret inside: in place, the headings' bookmarks reused; the
    // table's own went with the old text and is made again.
    Caret(0, 1);
    // The caret at (0,1) lies inside the first entry, which is what makes this a rebuild and not a
    // second table.
    Build({});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"1:Intro", "2:Detail"}));
    EXPECT_TRUE(BookmarkExists(*doc, u"_Table_Of_Contents"));
    EXPECT_EQ(CountFields(fkBookmark, 255), bookmarks);
    EXPECT_EQ(doc->ParagraphCount(), 5) << "two entries, the empty paragraph, two headings";
    TTextRange range;
    ASSERT_TRUE(Toc(range));
    // The old field has been replaced, not nested or doubled.
    EXPECT_EQ(CountFields(fkCode, ftToc), 1);
}

TEST_F(TableOfContentsTest, NoHeadingsGiveTheRedBoldMessageInsideTheField)
{
    Document({{"Only text", 0}});
    Caret(0, 0);
    Build({});
    TTextRange range;
    ASSERT_TRUE(Toc(range));
    TPar &message = *doc->ParagraphAt(range.Start.Par);
    std::string text;
    for (int32_t at = 0; at + 1 < message.Length(); ++at)
        text += static_cast<char>(message.CharAt(at));
    // A search from the end limited to position 0 tests whether the text begins with the message;
    // what follows it is left open.
    EXPECT_EQ(text.rfind("No heading paragraphs can be found in this document.", 0), 0u) << text;
    TCharAttrs format;
    message.GetCharFormatAt(1, format);
    EXPECT_EQ(format[caBold], 1);
    EXPECT_EQ(format[caColor], 0xC0);
}

TEST_F(TableOfContentsTest, RemovalKeepsTheTextAndTakesTheFieldsOut)
{
    Document({{"Intro", 1}, {"Detail", 2}});
    Caret(0, 0);
    Build({});
    const std::vector<std::string> entries = Entries();
    Caret(0, 1);
    Perform(*doc, TRemoveTableOfContentsRequest{});
    TTextRange range;
    EXPECT_FALSE(Toc(range));
    // The entries' page references and hyperlinks (type 88) must go along with the table's own
    // field.
    EXPECT_EQ(CountFields(fkCode, ftPageRef), 0);
    EXPECT_EQ(CountFields(fkCode, 88), 0);
    // The first character of the document is the text of the entry itself, with no field marker
    // left in front of it.
    EXPECT_EQ(doc->ParagraphAt(0)->CharAt(0), u'I');
}

// Answers every once-only confirmation as told and keeps the questions.
class ConfirmingMessages : public RecordedOperationMessages
{
public:
    // Records every question, so a test can check how often and with which ids it was asked, and
    // gives the answer set in confirmAnswer.
    bool ConfirmOnce(int32_t entry, int32_t text) override
    {
        confirmations.emplace_back(entry, text);
        return confirmAnswer;
    }

    std::vector<std::pair<int32_t, int32_t>> confirmations; // (once entry, text id)
    bool confirmAnswer = false;
};

// The table's bookmarks (its own and its entries' targets) go only when the user agrees.
TEST_F(TableOfContentsTest, RemovalAsksWhetherTheTablesBookmarksGoToo)
{
    ConfirmingMessages answers;
    for (bool yes : {false, true}) {
        Document({{"Intro", 1}, {"Detail", 2}});
        Caret(0, 0);
        Build({});
        UpdateFieldPositions(*doc);
        const size_t bookmarks = GetBookmarkNames(*doc).size();
        ASSERT_EQ(bookmarks, 3u) << "two headings and the table";
        // The object serves both rounds, so the questions of the first are dropped before the
        // second.
        answers.confirmations.clear();
        answers.confirmAnswer = yes;
        Caret(0, 1);
        Perform(*doc, TRemoveTableOfContentsRequest{});
        // One question covers all the bookmarks; it is not asked again for each entry.
        EXPECT_EQ(answers.confirmations, (std::vector<std::pair<int32_t, int32_t>>{{12, 1800}}));
        UpdateFieldPositions(*doc);
        // On no, all three stay. On yes none is left, since both headings' bookmarks were made by
        // the build itself.
        EXPECT_EQ(GetBookmarkNames(*doc).size(), yes ? 0u : bookmarks) << yes;
    }
}

// The title of "\e" is the table's first paragraph; the layout read back from a table
// gives the page-number and alignment options it was built with.
TEST_F(TableOfContentsTest, TitleLeadsTheTableAndTheLayoutReadsBack)
{
    struct Case
    {
        const char *name;
        uint8_t pageNumbers;
        // Passed on as DigitSwitchSet, with leader as DigitSwitchValue. The leader means nothing
        // unless this is 1.
        uint8_t rightAligned;
        uint8_t leader;
    };
    const Case cases[] = {
        {"right-aligned with dots", 1, 1, 1},
        {"right-aligned without leader", 1, 1, 0},
        {"page numbers after a blank", 1, 0, 0},
        {"no page numbers", 0, 0, 0},
    };
    for (const Case &c : cases) {
        Document({{"Intro", 1}, {"Detail", 2}});
        Caret(0, 0);
        TTOC_Options options;
        // The title is passed as the separator text and counts only with this flag set.
        options.SeparatorSet = 1;
        options.Separator = u"Contents";
        options.PageNumbers = c.pageNumbers;
        options.DigitSwitchSet = c.rightAligned;
        options.DigitSwitchValue = c.leader;
        Build(options);
        const std::vector<std::string> entries = Entries();
        // The title and two entries. The title comes first and has level 0, as its style is not
        // one of the TOC levels.
        ASSERT_EQ(entries.size(), 3u) << c.name;
        EXPECT_EQ(entries[0], "0:Contents") << c.name;
        EXPECT_EQ(doc->Styles()[doc->ParagraphAt(0)->Attrs().Style].BuiltInId, bsTocTitle)
            << c.name;
        TTextRange range;
        ASSERT_TRUE(Toc(range));
        TTOC_Options read;
        // The fields start with the opposite of what is expected, and the leader with a value no
        // case uses. If ReadTocLayout left one of them untouched, the check would fail.
        read.PageNumbers = 1 - c.pageNumbers;
        read.DigitSwitchSet = 1 - c.rightAligned;
        read.DigitSwitchValue = 3;
        ReadTocLayout(*doc, range, read);
        EXPECT_EQ(read.PageNumbers, c.pageNumbers) << c.name;
        EXPECT_EQ(read.DigitSwitchSet, c.rightAligned) << c.name;
        // Without right alignment there is no leader to read back, so its value is not checked.
        if (c.rightAligned) {
            EXPECT_EQ(read.DigitSwitchValue, c.leader) << c.name;
        }
    }
}

// TOC styles come from the template the options name (replacing the document's own,
// except in a rebuild), then from the template of the document's format (only those the
// document lacks), then from the default style set.
TEST_F(TableOfContentsTest, TocStylesComeFromTemplates)
{
    // This template has no TOC 2, which shows that each style is looked up separately: TOC 1 can
    // come from here and TOC 2 from the next source.
    const std::unique_ptr<TDoc> named = TemplateWithTocSizes({40});
    const std::unique_ptr<TDoc> format = TemplateWithTocSizes({30, 28});
    const TStyleList &defaults = StyleManager().DefaultList();
    const int32_t defaultSize = defaults[defaults.FindBuiltIn(bsToc1)].CharAttrs[caSize];
    struct Case
    {
        const char *name;
        bool useNamed, useFormat;
        int32_t ownToc1; // 0: the document has no TOC 1 style
        int32_t toc1, toc2;
    };
    const int32_t toc2Default =
        defaults[defaults.FindBuiltIn(TBuiltInStyleId(bsToc1 + 1))].CharAttrs[caSize];
    // In "named template first" TOC 1 takes 40 from the named template and TOC 2 takes 28 from the
    // format's. With an own TOC 1 of 20, the format template leaves it at 20, but the named one
    // replaces it with 40.
    const Case cases[] = {
        {"no template", false, false, 0, defaultSize, toc2Default},
        {"format template", false, true, 0, 30, 28},
        {"named template first", true, true, 0, 40, 28},
        {"the document's own style stays", false, true, 20, 20, 28},
        {"the named template replaces it", true, false, 20, 40, toc2Default},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the list of opened names starts empty.
        TestTemplates templates;
        templates.named = c.useNamed ? named.get() : nullptr;
        templates.format = c.useFormat ? format.get() : nullptr;
        Document({{"Intro", 1}, {"Detail", 2}});
        if (c.ownToc1) {
            const int32_t index = doc->Styles().AddStyle(
                std::make_unique<TStyle>(&doc->Styles(), defaults[defaults.FindBuiltIn(bsToc1)]));
            // The base is removed here as well, so that the style depends on nothing but its own
            // size.
            doc->Styles()[index].Base = -1;
            doc->Styles()[index].CharAttrs[caSize] = c.ownToc1;
        }
        Caret(0, 0);
        TTOC_Options options;
        options.TemplateName = u"Reports.rtf";
        Build(options);
        // Gives -1 for a missing style, so a style that was not added fails the comparison and is
        // not read by an invalid index.
        auto sizeOf = [&](TBuiltInStyleId id) {
            const int32_t index = doc->Styles().FindBuiltIn(id);
            return index < 0 ? -1 : doc->Styles()[index].CharAttrs[caSize];
        };
        EXPECT_EQ(sizeOf(bsToc1), c.toc1);
        EXPECT_EQ(sizeOf(TBuiltInStyleId(bsToc1 + 1)), c.toc2);
        // Asked for exactly once, also in the cases where no such template exists.
        EXPECT_EQ(templates.opened, std::vector<WideString>{u"Reports.rtf"});
        // A rebuild in place leaves the named template closed.
        templates.opened.clear();
        Caret(0, 1);
        // The options still name the template; only the caret inside the table makes the
        // difference.
        Build(options);
        EXPECT_TRUE(templates.opened.empty());
    }
}

} // namespace
