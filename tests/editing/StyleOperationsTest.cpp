/*
 * Applies, removes, renumbers and redefines paragraph styles through Perform and checks what
 * reaches the paragraphs, the style list and the undo history. The tests rely on four styles
 * supplied by the fixture, Normal at index 0 and the three named by the constants below. Changes
 * to the whole list go through a TFormatStyleListInfo: it is made from the document, edited on its
 * own and then moved into the request, so the document changes only when the request is performed.
 * The history entry is looked at afterwards because its name depends on what the info held.
 */
#include "FormatTestFixture.h"

#include "document/StyleListRefusal.h"
#include "document/TAutoList.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "editing/paragraphs/StyleOperations.h"

namespace {

using StyleOperationsTest = FormatTestFixture;

constexpr int32_t kHeadingStyle = 1; // size 32, italic off, space before 240
constexpr int32_t kQuoteStyle = 2;   // italic, left indent 720
constexpr int32_t kInnerStyle = 3;   // based on Quote, red

TEST_F(StyleOperationsTest, ACompleteStyleKeepsDirectFormatsItDoesNotSet)
{
    // Without the codes the text is "plain bold it end": bold covers offsets 6 to 9 and italic 11
    // to 12. The offsets probed below, 1, 7, 12 and 16, fall into one word each.
    int32_t par = Par("plain {2=1}bold{2=0} {3=1}it{3=0} end");
    Select(par, 0, par, 0);
    // The selection is only a caret, yet the style and its formats reach the whole paragraph.
    Perform(*doc, TApplyStyleRequest{.Style = kHeadingStyle, .Complete = 1});

    EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Style, kHeadingStyle);
    EXPECT_EQ(doc->ParagraphAt(par)->Attrs().SpaceBefore, 240);
    struct Expect
    {
        int32_t offset;
        int32_t bold, italic, size;
    };
    const Expect expected[] = {
        {1, 0, 0, 32},  // plain
        {7, 1, 0, 32},  // direct bold, which the style does not set, stays
        {12, 0, 0, 32}, // the style sets italic off
        {16, 0, 0, 32},
    };
    for (const Expect &e : expected) {
        TCharAttrs format = FormatAt(par, e.offset);
        EXPECT_EQ(format[caBold], e.bold) << e.offset;
        EXPECT_EQ(format[caItalic], e.italic) << e.offset;
        EXPECT_EQ(format[caSize], e.size) << e.offset;
    }
}

// With Complete left at its default the paragraph takes the style's number and nothing else: the
// space before stays 0 and does not become 240, and the direct alignment and bold are kept.
TEST_F(StyleOperationsTest, OnlyTheNumberWhenNotComplete)
{
    int32_t par = Par("{2=1}bold");
    doc->ParagraphAt(par)->Attrs().Alignment = 2;
    Select(par, 1, par, 1);
    TCharAttrs before = FormatAt(par, 1);
    Perform(*doc, TApplyStyleRequest{.Style = kHeadingStyle});
    EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Style, kHeadingStyle);
    EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Alignment, 2);
    EXPECT_EQ(doc->ParagraphAt(par)->Attrs().SpaceBefore, 0);
    EXPECT_TRUE(CharAttrsEqual(FormatAt(par, 1), before));
}

TEST_F(StyleOperationsTest, RemovedStylesHandTheirParagraphsToTheNearestSurvivingBase)
{
    struct Case
    {
        const char *name;
        // Deleting a style moves the ones above it down, so with the highest index first the
        // remaining numbers stay valid.
        std::vector<int32_t> removed; // highest index first
        int32_t expected;
    };
    // Inner is based on Quote and Quote on Normal. With only Inner gone its paragraphs fall to
    // Quote; with both gone the search goes on to index 0.
    const Case cases[] = {
        {"inner quote removed", {kInnerStyle}, kQuoteStyle},
        {"both quotes removed", {kInnerStyle, kQuoteStyle}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t par = Par("quoted");
        doc->ParagraphAt(par)->Attrs().Style = kInnerStyle;
        auto info = std::make_unique<TFormatStyleListInfo>(*doc);
        for (int32_t index : c.removed) {
            // Recorded before the deletion, while the index still refers to the style being
            // removed.
            info->RecordStyleRemoval(index);
            info->Styles.DeleteStyle(index);
        }
        Perform(*doc, TApplyStyleListInfoRequest{std::move(info)});
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Style, c.expected);
        EXPECT_EQ(doc->Styles().Count(), 4 - int32_t(c.removed.size()));
        EXPECT_EQ(doc->History().At(HistoryCount() - 1)->Name, onFormatDocumentStyles);
        // One undo brings back both the paragraph's style and the deleted styles. The next case
        // needs this, since it works on the same document and expects four styles again.
        Undo(*doc, true);
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Style, kInnerStyle);
        EXPECT_EQ(doc->Styles().Count(), 4);
    }
}

TEST_F(StyleOperationsTest, AnInfoThatOnlyNamesAStyleIsNamedApplyStyle)
{
    int32_t par = Par("text");
    Select(par, 0, par, 2);
    auto info = std::make_unique<TFormatStyleListInfo>(*doc);
    TStyleList none;
    // The info's list is emptied, so it carries no style definitions, only the index set in the
    // next step.
    info->Styles.Assign(none);
    info->StyleToRedefine = kQuoteStyle;
    Perform(*doc, TApplyStyleListInfoRequest{std::move(info)});
    EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Style, kQuoteStyle);
    EXPECT_EQ(doc->History().At(HistoryCount() - 1)->Name, onApplyStyle);
    // The empty list must not replace the document's own: all four styles are still there.
    EXPECT_EQ(doc->Styles().Count(), 4);
}

// A style whose list moves to another level takes its paragraphs along, except one that
// keeps out of the style's list (a heading whose number is typed).
TEST_F(StyleOperationsTest, AStyleListChangeLeavesAParagraphThatRefusesIt)
{
    const ObjectHandle list = doc->AddList(NewAutoList());
    doc->Styles()[kQuoteStyle].ParAttrs.List = list;
    doc->Styles()[kQuoteStyle].ParAttrs.ListLevel = 0;
    const int32_t listed = Par("listed");
    const int32_t typed = Par("1.1 typed");
    // Both paragraphs have the style; they differ only in that one is in its list and the other
    // refuses it.
    for (int32_t par : {listed, typed})
        doc->ParagraphAt(par)->Attrs().Style = kQuoteStyle;
    doc->ParagraphAt(listed)->Attrs().List = list;
    doc->ParagraphAt(listed)->Attrs().ListLevel = 0;
    RefuseStyleList(doc->ParagraphAt(typed)->Attrs());
    auto info = std::make_unique<TFormatStyleListInfo>(*doc);
    // Changed in the info's copy only. The document's style still has level 0, and this difference
    // is what the request carries over to the paragraphs.
    info->Styles[kQuoteStyle].ParAttrs.ListLevel = 1;
    // The style is also entered by name as one whose list settings were changed.
    info->ListedStyles.push_back(info->Styles[kQuoteStyle].Name);
    Perform(*doc, TApplyStyleListInfoRequest{std::move(info)});
    EXPECT_EQ(doc->ParagraphAt(listed)->Attrs().List, list);
    EXPECT_EQ(doc->ParagraphAt(listed)->Attrs().ListLevel, 1);
    EXPECT_TRUE(RefusesStyleList(doc->ParagraphAt(typed)->Attrs()));
}

TEST_F(StyleOperationsTest, UpdatingAStyleStoresOnlyWhatDiffersFromItsBaseAndNoLanguage)
{
    // Size 20, language 1031 and bold are direct formats here. Of these only bold is to end up in
    // the style.
    int32_t par = Par("{1=20}{22=1031}{2=1}quote");
    doc->ParagraphAt(par)->Attrs().Style = kQuoteStyle;
    doc->ParagraphAt(par)->Attrs().Alignment = 1;
    Select(par, 0, par, 5);
    // With -1 the style to update is taken from the selected paragraph, here Quote.
    Perform(*doc, TUpdateStyleFromSelectionRequest{.Style = -1});
    const TStyle &quote = doc->Styles()[kQuoteStyle];
    EXPECT_EQ(quote.CharAttrs[caSize], kUnsetCharAttr) << "equal to Normal's, so inherited";
    EXPECT_EQ(quote.CharAttrs[caLanguage], kUnsetCharAttr);
    EXPECT_EQ(quote.CharAttrs[caBold], 1);
    EXPECT_EQ(quote.ParAttrs.Alignment, 1);
    // The style's paragraph attributes must go on naming the style itself after the paragraph's
    // values have been stored in them.
    EXPECT_EQ(quote.ParAttrs.Style, kQuoteStyle);
    EXPECT_EQ(doc->History().At(HistoryCount() - 1)->Name, 27) << "update style";
}

} // namespace
