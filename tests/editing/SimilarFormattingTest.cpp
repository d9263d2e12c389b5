// Similar formatting: the report of a fragment and the selection of every stretch
// formatted like the selection.
#include "TableOpsFixture.h"

#include "document/FormattingReport.h"
#include "document/fields/TField.h"
#include "editing/SimilarFormatting.h"

#include <string>
#include <vector>

namespace {

// A range copied out as plain numbers, so expected ranges can be written as brace lists and
// compared by value. The end offset is exclusive: {0, 4, 0, 8} covers characters 4 to 7 of
// paragraph 0.
struct Span
{
    // The cases fill these by position, so the order start paragraph, start offset, end paragraph,
    // end offset has to stay.
    int32_t startPar, startOffset, endPar, endOffset;
    bool operator==(const Span &) const = default;
};

// Text for failure messages; an empty list gives an empty string.
std::string Show(const std::vector<Span> &spans)
{
    std::string shown;
    for (const Span &s : spans)
        shown += "(" + std::to_string(s.startPar) + "," + std::to_string(s.startOffset) + ")-(" +
                 std::to_string(s.endPar) + "," + std::to_string(s.endOffset) + ") ";
    return shown;
}

// Copies every range of the fragment in its own order. The copy does not follow later changes,
// which lets a test compare the selection before and after a call.
std::vector<Span> SpansOf(const TCompoundFragment &fragment)
{
    std::vector<Span> spans;
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &r = *fragment.GetRange(i);
        spans.push_back({r.Start.Par, r.Start.Offset, r.End.Par, r.End.Offset});
    }
    return spans;
}

class SimilarFormattingTest : public TextOpsTest
{
protected:
    // One, bold, two; bold again; italic once. Paragraph i is centred when centred[i].
    void Fixture(const std::vector<int> &centred)
    {
        // Codes in braces such as {2=1} take no offset, but the paragraph mark {23=2} counts as
        // one character. The lengths are therefore 13, 11 and 12, bold covers 4 to 8 in paragraph
        // 0 and 0 to 10 in paragraph 1, and italic starts at 4 in paragraph 2.
        Pars({"one {2=1}bold{2=0} two{23=2}", "{2=1}bold again{2=0}{23=2}",
              "{3=1}only{3=0} italic{23=2}"});
        // Every paragraph starts from the same defaults, so alignment is the only counted
        // difference between them. centred needs three values, one for each paragraph.
        for (int32_t i = 0; i < 3; ++i) {
            doc->ParagraphAt(i)->Attrs() = DefaultParAttrs();
            SetParAttr(doc->ParagraphAt(i)->Attrs(), pfAlignment, centred[i]);
        }
        // Style and list membership do not count for paragraph formatting.
        SetParAttr(doc->ParagraphAt(2)->Attrs(), pfStyle, 1);
        // Paragraph 2 now differs from paragraph 0 in style and list, yet the case centred {1, 0,
        // 1} still expects both to be selected.
        SetParAttr(doc->ParagraphAt(2)->Attrs(), pfList, 5);
    }
};

TEST_F(SimilarFormattingTest, SelectsEveryStretchFormattedLikeTheSelection)
{
    struct Case
    {
        const char *name;
        std::vector<int> centred;
        std::vector<Span> selection; // one empty span: the caret
        bool font, paragraph;
        std::vector<Span> selected; // empty: nothing found, the selection stays
    };
    // With the caret at (0,5), inside the bold word, the first case finds 4 to 8 in paragraph 0
    // and 0 to 10 in paragraph 1. With both flags on, a stretch must match in font and in
    // alignment: once paragraph 1 is not centred, only the caret's own bold word is left, which
    // counts as nothing found.
    const Case cases[] = {
        {"caret in bold: every bold stretch",
         {0, 0, 0},
         {{0, 5, 0, 5}},
         true,
         false,
         {{0, 4, 0, 8}, {1, 0, 1, 10}}},
        {"the caret's own italic span is the only one", {0, 0, 0}, {{2, 1, 2, 1}}, true, false, {}},
        {"the selection already is all the bold text",
         {0, 0, 0},
         {{0, 4, 0, 8}, {1, 0, 1, 10}},
         true,
         false,
         {}},
        {"centred paragraphs, style and list ignored",
         {1, 0, 1},
         {{0, 1, 0, 1}},
         false,
         true,
         {{0, 0, 0, 13}, {2, 0, 2, 12}}},
        {"the caret's paragraph is the only centred one",
         {1, 0, 0},
         {{0, 1, 0, 1}},
         false,
         true,
         {}},
        {"bold in centred paragraphs",
         {1, 1, 0},
         {{0, 5, 0, 5}},
         true,
         true,
         {{0, 4, 0, 8}, {1, 0, 1, 10}}},
        {"bold in centred paragraphs: only the caret's", {1, 0, 1}, {{0, 5, 0, 5}}, true, true, {}},
    };
    // Each case builds a new document, so neither the selection nor the alignment of one case
    // reaches the next.
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Fixture(c.centred);
        const Span &first = c.selection.front();
        // An empty first span stands for a caret, and any further spans of such a case would be
        // ignored.
        if (first.startOffset == first.endOffset && first.startPar == first.endPar) {
            Caret(first.startPar, first.startOffset);
        } else {
            Select(first.startPar, first.startOffset, first.endPar, first.endOffset);
            // Select sets only the first range; the others are appended at the end of the
            // selection, which keeps them in the order of the case.
            for (size_t i = 1; i < c.selection.size(); ++i) {
                const Span &s = c.selection[i];
                doc->Selection().InsertRange(doc->Selection().Count(), {{s.startPar, s.startOffset},
                                                                        {s.endPar, s.endOffset}});
            }
            // These ranges were put straight into the selection, so the state that depends on it
            // is brought up to date before the operation reads it.
            followUps.UpdateSelectionState(*doc);
        }
        // Taken after the selection is complete, as this is what must still be there when nothing
        // is found.
        const std::vector<Span> before = SpansOf(doc->Selection());
        const int32_t found = SelectSimilarFormatting(*doc, c.font, c.paragraph);
        // The result is the number of ranges selected, and 0 when the search adds nothing to what
        // the selection or the caret's stretch already covers.
        EXPECT_EQ(found, static_cast<int32_t>(c.selected.size())) << c.name;
        if (c.selected.empty()) {
            EXPECT_EQ(SpansOf(doc->Selection()), before) << c.name;
            continue;
        }
        EXPECT_EQ(SpansOf(doc->Selection()), c.selected)
            << c.name << ": " << Show(SpansOf(doc->Selection()));
        // On success the caret moves to the start of the first range found: for the bold case from
        // (0,5) to (0,4).
        EXPECT_EQ(doc->Caret.Par, c.selected.front().startPar) << c.name;
        EXPECT_EQ(doc->Caret.Offset, c.selected.front().startOffset) << c.name;
    }
}

class FormattingReportTest : public TextOpsTest
{
protected:
    // The code text is set before the field is handed over, because the move leaves nothing to
    // write to here. The handle returned is what B and E put into the paragraph text.
    ObjectHandle NewField(uint8_t type, const char16_t *code)
    {
        auto field = NewTypedMarker(type);
        field->CodeText = code;
        return doc->AddField(std::move(field));
    }
    // Notation for the marker that opens a field's text; E gives the closing one. Both carry the
    // same handle and must surround the text in this order.
    static std::string B(ObjectHandle field) { return "{28=" + std::to_string(field) + "}"; }
    static std::string E(ObjectHandle field) { return "{29=" + std::to_string(field) + "}"; }

    // Looks up the entry of one attribute with one value in the document's report. The pointer
    // leads into the report itself, so read it before collecting again; null means there is no
    // such entry.
    const TRevealedEntry *Find(TRevealedKind kind, int32_t attribute, int32_t value) const
    {
        for (const TRevealedEntry &e : FormattingReportOf(*doc).Records[kind].Entries)
            if (e.Attribute == attribute && e.Value == value)
                return &e;
        return nullptr;
    }
    // Runs the collection over one range, using a borrowed fragment that is given back afterwards.
    // The result is not returned but read through FormattingReportOf.
    void Collect(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset,
                 const TRevealOptions &options)
    {
        auto fragment = AcquireFragment();
        fragment->SetRange(startPar, startOffset, endPar, endOffset);
        CollectSimilarlyFormatted(*doc, *fragment, options);
        ReleaseFragment(std::move(fragment));
    }
};

TEST_F(FormattingReportTest, RunsJoinAcrossParagraphsAndSpecialCharactersStandAlone)
{
    // Paragraph 0 holds a, tab, b, c, non-breaking space and mark at offsets 0 to 5, with bold
    // from 3 on. Paragraph 1 holds d, line break, e, f and mark, bold up to offset 3.
    Pars({"a{23=9}b{2=1}c{23=11}{23=2}", "{2=1}d{23=7}e{2=0}f{23=2}", "{2=1}g{23=2}"});
    Select(0, 1, 2, 1);
    Collect(0, 1, 2, 1, {});
    struct Case
    {
        TRevealedKind kind;
        int32_t attribute, value;
        std::vector<Span> ranges;
    };
    // Collection starts at (0,1), so the non-bold range begins at the tab and not at a. Special
    // characters get an entry of their own and still belong to the bold or non-bold range around
    // them: the tab at 1 lies in (0,1)-(0,3).
    const Case cases[] = {
        // Bold from c to the end of the first paragraph goes on at the second's start.
        {rkCharacter, caBold, 1, {{0, 3, 1, 3}, {2, 0, 2, 1}}},
        {rkCharacter, caBold, 0, {{0, 1, 0, 3}, {1, 3, 1, 5}}},
        {rkSpecial, scTab, scTab, {{0, 1, 0, 2}}},
        {rkSpecial, scNonBreakingSpace, scNonBreakingSpace, {{0, 4, 0, 5}}},
        {rkSpecial, scLineBreak, scLineBreak, {{1, 1, 1, 2}}},
        {rkParagraph, pfAlignment, 0, {{0, 1, 2, 1}}},
    };
    for (const Case &c : cases) {
        const TRevealedEntry *entry = Find(c.kind, c.attribute, c.value);
        // An assertion that ends the test, since the next check follows the pointer.
        ASSERT_NE(entry, nullptr) << c.kind << " " << c.attribute << "=" << c.value;
        EXPECT_EQ(SpansOf(*entry->Ranges), c.ranges)
            << c.kind << " " << c.attribute << "=" << c.value << ": "
            << Show(SpansOf(*entry->Ranges));
    }
    EXPECT_EQ(Find(rkSpecial, scParMark, scParMark), nullptr) << "paragraph marks are not reported";
    EXPECT_EQ(Find(rkCharacter, caCharStyle, -1), nullptr) << "the character style is not reported";
}

TEST_F(FormattingReportTest, ReferencesToMissingBookmarksAreBroken)
{
    // The only bookmark in the document. goodRef names it, so that reference must not be listed as
    // broken.
    const ObjectHandle mark = doc->AddField(NewCodeField(u"here"));
    const ObjectHandle goodRef = NewField(37, u"PAGEREF here \\h");
    const ObjectHandle badRef = NewField(37, u"PAGEREF gone");
    const ObjectHandle badNote = NewField(72, u"NOTEREF missing");
    // This link also names a place that does not exist here, but it has an address as well. It is
    // not expected among the broken ones, unlike badLink, which has only the name.
    const ObjectHandle web = NewField(88, u"HYPERLINK \"http://example.org\" \\l \"gone\"");
    const ObjectHandle badLink = NewField(88, u"HYPERLINK \\l \"nowhere\"");
    Par(B(mark) + "m" + E(mark) + B(goodRef) + "1" + E(goodRef) + B(badRef) + "2" + E(badRef) +
        "{23=2}");
    Par(B(badNote) + "3" + E(badNote) + B(web) + "w" + E(web) + B(badLink) + "l" + E(badLink) +
        "{23=2}");
    // The markers came in with the paragraph text, so the stored field positions are flagged as
    // out of date before the report has to find the fields.
    doc->SetStateFlag(sfFieldPositionsStale, true);
    Collect(0, 0, 1, 6, {});
    const TFormattingReport &report = FormattingReportOf(*doc);
    // The broken references are expected in the order in which they stand in the text.
    EXPECT_EQ(report.BrokenReferences, (std::vector<ObjectHandle>{badRef, badNote, badLink}));
    // Broken or not, all fields are counted: the bookmark and the five references.
    EXPECT_EQ(report.Fields.size(), 6u);
}

TEST_F(FormattingReportTest, DifferencesFromTheStyleOnly)
{
    Pars({"plain{23=2}", "{2=1}bold{23=2}"});
    // Equal paragraph defaults leave the alignment set below as the only paragraph difference.
    for (int32_t i = 0; i < 2; ++i)
        doc->ParagraphAt(i)->Attrs() = DefaultParAttrs();
    SetParAttr(doc->ParagraphAt(1)->Attrs(), pfAlignment, 2);
    Select(0, 0, 1, 5);
    // With the actual format switched off, values that agree with the style make no entry.
    // Paragraph 0 therefore adds nothing to either list.
    Collect(0, 0, 1, 5, {.ActualFormat = false, .StyleDifferences = true});
    const TFormattingReport &report = FormattingReportOf(*doc);
    ASSERT_EQ(report.Records[rkParagraph].Entries.size(), 1u);
    EXPECT_EQ(report.Records[rkParagraph].Entries[0].Attribute, pfAlignment);
    // The range ends at 5, where the collection ends, and leaves out the paragraph mark.
    EXPECT_EQ(SpansOf(*report.Records[rkParagraph].Entries[0].Ranges),
              (std::vector<Span>{{1, 0, 1, 5}}));
    ASSERT_EQ(report.Records[rkCharacter].Entries.size(), 1u);
    EXPECT_EQ(report.Records[rkCharacter].Entries[0].Attribute, caBold);
}

class FormattingReportTableTest : public TableOpsTest
{
};

TEST_F(FormattingReportTableTest, RowEndsJoinTheRangesAroundThemAndTheTableIsListedOnce)
{
    // Each row takes three paragraphs, two cells and a row end, so the rows are paragraphs 0 to 2
    // and 3 to 5, and "after" is paragraph 6.
    Table({{1000, 2000}, {1000, 2000}});
    Par("after{23=2}");
    // One alignment for all paragraphs, row ends included, so that no difference in value splits
    // the range.
    for (int32_t i = 0; i < doc->ParagraphCount(); ++i)
        SetParAttr(doc->ParagraphAt(i)->Attrs(), pfAlignment, 0);
    // Up to the end of the last row: only its row end carries the ranges there.
    Select(0, 0, 5, 1);
    auto fragment = AcquireFragment();
    fragment->SetRange(0, 0, 5, 1);
    CollectSimilarlyFormatted(*doc, *fragment, {});
    ReleaseFragment(std::move(fragment));
    const TFormattingReport &report = FormattingReportOf(*doc);
    for (TRevealedKind kind : {rkCharacter, rkParagraph}) {
        // Takes the first entry of the attribute whatever its value; the single range expected
        // below shows that this value holds throughout.
        auto entry =
            std::find_if(report.Records[kind].Entries.begin(), report.Records[kind].Entries.end(),
                         [kind](const TRevealedEntry &e) {
                             return e.Attribute ==
                                    (kind == rkCharacter ? int32_t{caBold} : int32_t{pfAlignment});
                         });
        ASSERT_NE(entry, report.Records[kind].Entries.end()) << kind;
        EXPECT_EQ(SpansOf(*entry->Ranges), (std::vector<Span>{{0, 0, 5, 1}}))
            << kind << ": " << Show(SpansOf(*entry->Ranges));
    }
    // The list of tables can be null, so this is asserted before it is read.
    ASSERT_NE(report.Tables, nullptr);
    // One range for the whole table, although the collection passes through two rows and four
    // cells.
    EXPECT_EQ(SpansOf(*report.Tables), (std::vector<Span>{{0, 0, 5, 1}}));
}

} // namespace
