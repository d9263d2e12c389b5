// The Go To window's model on laid-out documents: relative and absolute numbers from the
// caret's page, the next button at the last item, the counting of paragraphs (empty and
// collapsed ones left out), the kinds of the draft views and the kinds without items.
#include "dialogs/GoToModel.h"
#include "document/TPar.h"
#include "embedded/UITextIds.h"
#include "foundation/ValueEditRules.h"
#include "layout/LocatePosition.h"
#include "support/HeadlessDocumentServices.h"
#include "support/QuietDocumentWindow.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

#include <string>

namespace {

class GoToModelTest : public LoadTest
{
protected:
    GoToModelTest()
    {
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
    }

    std::unique_ptr<TDoc> Load(const std::string &body)
    {
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadMemory("{\\rtf1\\ansi " + body + "}", &ok);
        EXPECT_TRUE(ok);
        return doc;
    }

    // Types the number and presses the go button; the caret's page afterwards (1-based).
    int32_t GoToPage(TDoc &doc, const std::u16string &number)
    {
        model.Number = number;
        model.Refresh(&doc);
        EXPECT_FALSE(model.Go(doc).has_value());
        TTextPos caret = doc.Caret;
        LocatePosition(doc, caret, false, nullptr);
        return caret.Page + 1;
    }

    std::unique_ptr<HeadlessDocumentServices> services; // needs the font registry
    GoToModel model;
};

// Ten pages, each of one paragraph "Pn".
std::string TenPages()
{
    std::string body;
    for (int i = 1; i <= 10; ++i)
        body += "P" + std::to_string(i) + (i < 10 ? "\\par\\page " : "\\par");
    return body;
}

TEST(GoToTargetIndex, NumbersAbsoluteRelativeAndOutOfRange)
{
    struct Case
    {
        std::u16string typed;
        int32_t current;
        std::optional<int32_t> target;
        int32_t message; // 0 none
    } cases[] = {
        {u"", 4, 5, 0},
        {u"5", 0, 4, 0},
        {u"+3", 4, 7, 0},
        {u"-10", 4, 0, 0},
        {u"+10", 4, 9, 0},
        {u"-2", 4, 2, 0},
        {u"+1", -1, 0, 0},
        {u"11", 4, std::nullopt, kTextTheNumberMustBeBetweenAnd},
        {u"0", 4, std::nullopt, kTextTheNumberMustBeBetweenAnd},
        {u"+11", 4, std::nullopt, kTextTheNumberMustBeBetweenAnd},
        {u"x", 4, std::nullopt, kTextTheSpecifiedNumberIsInvalid},
        {u"+", 4, std::nullopt, kTextTheSpecifiedNumberIsInvalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        UserMessage message;
        EXPECT_EQ(GoToTargetIndex(c.typed, c.current, 10, &message), c.target);
        EXPECT_EQ(message.textId, c.message);
    }
    UserMessage message;
    EXPECT_FALSE(GoToTargetIndex(u"1", -1, 0, &message).has_value()); // nothing to go to
}

TEST_F(GoToModelTest, RelativePageNumbersCountFromTheCaretsPage)
{
    std::unique_ptr<TDoc> doc = Load(TenPages());
    model.SelectKind(gkPage);
    EXPECT_EQ(GoToPage(*doc, u"5"), 5);
    struct Step
    {
        std::u16string typed;
        int32_t page;
    } steps[] = {{u"+3", 8}, {u"-10", 1}, {u"+10", 10}, {u"-1", 9}, {u"2", 2}};
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.typed.begin(), s.typed.end()));
        EXPECT_EQ(GoToPage(*doc, s.typed), s.page);
        EXPECT_EQ(model.Number, s.typed); // the field keeps what was typed
        EXPECT_EQ(model.Current(), s.page - 1);
        EXPECT_STREQ(model.GoCaption(), "&Go");
    }
    EXPECT_EQ(model.Count(), 10);
}

TEST_F(GoToModelTest, EmptyFieldReadsNextAndStopsAtTheLastItem)
{
    std::unique_ptr<TDoc> doc = Load(TenPages());
    model.SelectKind(gkPage);
    model.Refresh(doc.get());
    EXPECT_STREQ(model.GoCaption(), "&Next");
    EXPECT_TRUE(model.GoEnabled());
    EXPECT_FALSE(model.PreviousEnabled()); // on the first page
    EXPECT_EQ(GoToPage(*doc, u""), 2);
    EXPECT_TRUE(model.PreviousEnabled());
    GoToPage(*doc, u"10");
    model.Number.clear();
    model.Refresh(doc.get());
    EXPECT_EQ(model.Current(), 9);
    EXPECT_FALSE(model.GoEnabled());
    model.Previous(*doc);
    EXPECT_EQ(model.Current(), 8);
    EXPECT_TRUE(model.GoEnabled());
}

// One document with two sections, two tables, a footnote, an empty paragraph and a line
// that wraps: each kind's count and where its second item (or first) leads.
TEST_F(GoToModelTest, EachKindCountsItsItems)
{
    std::unique_ptr<TDoc> doc =
        Load("One\\par\\par Two{\\chftn{\\footnote\\chftn Note}}\\par\\sect Three\\par"
             "\\trowd\\cellx2000\\intbl C1\\cell\\row\\pard After\\par"
             "\\trowd\\cellx2000\\intbl C2\\cell\\row\\pard End\\par");
    struct Case
    {
        TGoToKind kind;
        int32_t count;
        int32_t number; // typed
        int32_t par;    // where it leads
    } cases[] = {
        {gkSection, 2, 2, 4}, // the section break ends an empty paragraph of its own
        {gkTable, 2, 2, 8},     {gkFootnote, 1, 1, 2}, {gkEndnote, 0, 0, 0},
        {gkParagraph, 8, 2, 2}, // "One", "Two", "Three", "C1", "After", "C2", "End", the note
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(GoToKindText(c.kind));
        doc->Caret = {0, 0};
        model.SelectKind(c.kind);
        model.Number.clear();
        model.Refresh(doc.get());
        EXPECT_EQ(model.Count(), c.count);
        if (c.count == 0) {
            model.Number = u"1";
            EXPECT_FALSE(model.GoEnabled()); // no notes: nothing to go to
            model.Number.clear();
            EXPECT_FALSE(model.GoEnabled());
            continue;
        }
        model.Number = std::u16string(1, char16_t(u'0' + c.number));
        EXPECT_TRUE(model.GoEnabled());
        EXPECT_FALSE(model.Go(*doc).has_value());
        EXPECT_EQ(doc->Caret.Par, c.par);
        EXPECT_EQ(model.Current(), c.number - 1);
    }
}

TEST_F(GoToModelTest, DraftViewsOfferNoPage)
{
    std::unique_ptr<TDoc> doc = Load(TenPages());
    model.SelectKind(gkPage);
    model.Refresh(doc.get());
    EXPECT_EQ(model.Kinds().size(), 8u);
    EXPECT_EQ(model.Kinds().front(), gkPage);
    for (const uint8_t mode : {vmDraft, vmDraftWrapped}) {
        doc->SetViewMode(mode);
        model.SelectKind(gkPage);
        model.Refresh(doc.get());
        const std::vector<TGoToKind> kinds = model.Kinds();
        EXPECT_EQ(kinds.size(), 7u);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), gkPage), 0);
        EXPECT_NE(model.Kind(), gkPage);
    }
}

// Under a collapsed heading the paragraphs are hidden and do not count.
TEST_F(GoToModelTest, ParagraphsUnderACollapsedHeadingDoNotCount)
{
    WindowedDocumentHost host; // its documents get a window, so collapsed headings hide text
    auto doc = NewDocumentWithWindow();
    const std::string rtf = "{\\rtf1\\ansi Head\\par Body 1\\par Body 2\\par Next\\par}";
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    ASSERT_TRUE(LoadDocument(*doc, options).Succeeded);
    ASSERT_NE(doc->Window(), nullptr);
    doc->SetStateFlag(sfFreeWindow, true); // the document frees the test's window
    model.SelectKind(gkParagraph);
    model.Refresh(doc.get());
    EXPECT_EQ(model.Count(), 4);
    TParAttrs &head = doc->ParagraphAt(0)->Attrs();
    head.OutlineLevel = 0;
    head.Collapsed = 1;
    doc->ParagraphAt(3)->Attrs().OutlineLevel = 0; // a heading of the same level ends it
    model.Refresh(doc.get());
    EXPECT_EQ(model.Count(), 2);
    model.Number = u"2";
    EXPECT_FALSE(model.Go(*doc).has_value());
    EXPECT_EQ(doc->Caret.Par, 3);
}

} // namespace
