/*
 * Builds small documents by hand and checks what the post-load steps make of their styles, lists,
 * table rows and bookmarks. The fixture keeps a windowless document and a load context made from
 * it; its helpers put styles, paragraphs and field codes straight into the model. Some tests call
 * one step directly, others go through RunPostLoadSteps, so that the steps run together on one
 * document. A new document already holds an empty paragraph at index 0, so the paragraphs a test
 * appends are counted from 1.
 */
#include "LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/undo/EditStateFlags.h"
#include "files/LoadStateFlags.h"
#include "files/PostLoadNormalization.h"
#include "files/PrivateBookmarks.h"
#include "files/TLoadContext.h"
#include "platform/Unicode.h"

namespace {

class PostLoadTest : public LoadTest
{
protected:
    // Members are constructed in declaration order, so doc and options must stay declared above
    // context, which is built from both.
    PostLoadTest() : doc(NewDocumentWithoutWindow()), context(*doc, options) {}

    // The base is an index into the style list, -1 for none, and may point at a style that is
    // added later. The reference returned is to the list's element, because ownership of the new
    // style goes to the list.
    TStyle &AddStyle(const std::u16string &name, TBuiltInStyleId id, int32_t base)
    {
        auto style = std::make_unique<TStyle>(&doc->Styles());
        style->Name = name;
        style->BuiltInId = id;
        style->Base = base;
        const int32_t index = doc->Styles().AddStyle(std::move(style));
        return doc->Styles()[index];
    }

    // The mark goes in after the text, so the paragraph is already complete when it is appended to
    // the main story. The document takes ownership and the caller gets a reference for further
    // changes.
    TPar &AddPar(const std::u16string &text, int16_t style = 0)
    {
        std::unique_ptr<TPar> par = NewPar(*doc);
        par->AppendText(text);
        par->AppendCode(icSpecialChar, scParMark);
        par->Attrs().Style = style;
        return doc->AppendParagraph(spMain, std::move(par));
    }

    // A bookmark (or an fkCode field with that code) around the paragraph's text.
    ObjectHandle Enclose(TPar &par, std::unique_ptr<TField> field)
    {
        // The field is added first because both inline codes carry its handle. The begin code goes
        // in at position 0, so when one paragraph is enclosed twice, the later field begins before
        // the earlier one.
        const ObjectHandle handle = doc->AddField(std::move(field));
        InsertInlineCode(par.MutableText(), 0, icFieldBegin, static_cast<uint32_t>(handle));
        par.AppendCode(icFieldEnd, static_cast<uint32_t>(handle));
        // The codes were written straight into the text, so the field positions must be marked out
        // of date.
        doc->SetStateFlag(sfFieldPositionsStale, true);
        return handle;
    }

    std::unique_ptr<TDoc> doc;
    TDocOpeningOptions options;
    TLoadContext context;
};

TEST(MoveNormalStyleIndexTest, NormalGoesFirstAndTheStylesBeforeItMoveUp)
{
    struct Case
    {
        int32_t index, normal, expected;
    };
    // With Normal at 2 moving to 0, indexes 0 and 1 shift up to 1 and 2. Index 3 lies behind the
    // moved style and stays, and -1, which means no style, must pass through unchanged.
    for (const Case &c :
         {Case{2, 2, 0}, Case{0, 2, 1}, Case{1, 2, 2}, Case{3, 2, 3}, Case{-1, 2, -1}})
        EXPECT_EQ(MoveNormalStyleIndex(c.index, c.normal), c.expected) << c.index;
}

TEST_F(PostLoadTest, NormalStylesMoveToTheFrontAndParagraphsKeepTheirStyles)
{
    // Starting from an empty list gives the three styles below the indexes 0, 1 and 2, which their
    // Base and Next values and the paragraphs rely on.
    doc->Styles().Assign(TStyleList());
    TStyle &quote = AddStyle(u"Quote", kUserStyleId, 2);
    quote.Next = 1;
    AddStyle(u"Body", kUserStyleId, 0);
    AddStyle(u"Normal", bsNormal, -1);
    AddPar(u"quote", 0);
    AddPar(u"body", 1);
    AddPar(u"normal", 2);

    // The order changes from Quote, Body, Normal to Normal, Quote, Body, so 0 becomes 1, 1 becomes
    // 2 and 2 becomes 0. Stored references must follow: Quote's Base goes from 2 to 0 and its Next
    // from 1 to 2, while Body's Base goes from 0 to 1.
    NormalizeStyles(context);
    const TStyleList &styles = doc->Styles();
    ASSERT_EQ(styles.Count(), 3);
    EXPECT_EQ(styles[0].Name, u"Normal");
    EXPECT_EQ(styles[1].Name, u"Quote");
    EXPECT_EQ(styles[1].Base, 0);
    EXPECT_EQ(styles[1].Next, 2);
    EXPECT_EQ(styles[2].Name, u"Body");
    EXPECT_EQ(styles[2].Base, 1);
    // A style's own paragraph attributes hold the style's index too, so they must be renumbered
    // along with the list.
    for (int32_t i = 0; i < styles.Count(); ++i)
        EXPECT_EQ(styles[i].ParAttrs.Style, i);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, 1);
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().Style, 2);
    EXPECT_EQ(doc->ParagraphAt(3)->Attrs().Style, 0);
}

TEST_F(PostLoadTest, StylesTakeTheProgramsFormAndParagraphsFollowThem)
{
    doc->Styles().Assign(TStyleList());
    TStyle &normal = AddStyle(u"Normal", bsNormal, -1);
    normal.CharAttrs[caLanguage] = 1031;
    normal.CharAttrs[caBold] = 1;
    // The third heading gives outline level 2, since levels count from 0. Its bold repeats
    // Normal's and its italic does not, which separates inherited values from real differences.
    TStyle &heading = AddStyle(u"heading 3", bsHeading1 + 2, 0);
    heading.CharAttrs[caBold] = 1;
    heading.CharAttrs[caItalic] = 1;
    TStyle &listed = AddStyle(u"Listed", kUserStyleId, 0);
    listed.ParAttrs.List = 7;
    // A level of 12 is out of range for a list and is expected to come back as 0, while the list
    // number 7 is kept.
    listed.ParAttrs.ListLevel = 12;
    AddPar(u"heading", 1);
    AddPar(u"item", 2);
    // The styles go in with full values, and this flag tells the step that they still have to be
    // reduced to differences from their bases.
    context.StyleSheetReduced = false;

    NormalizeStyles(context);
    const TStyleList &styles = doc->Styles();
    EXPECT_EQ(styles[0].CharAttrs[caLanguage], kUnsetCharAttr);
    EXPECT_EQ(styles[0].ParAttrs.List, 0);
    EXPECT_EQ(styles[0].ParAttrs.ListLevel, kUnsetParByte);
    // Only what differs from the base is kept.
    EXPECT_EQ(styles[1].CharAttrs[caBold], kUnsetCharAttr);
    EXPECT_EQ(styles[1].CharAttrs[caItalic], 1);
    EXPECT_EQ(styles[1].ParAttrs.OutlineLevel, 2);
    EXPECT_EQ(styles[2].ParAttrs.ListLevel, 0);
    // AddPar set nothing but the style index, so the outline level and list found here were
    // brought over from the styles, in their corrected form.
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().OutlineLevel, 2);
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().List, 7);
    EXPECT_EQ(doc->ParagraphAt(2)->Attrs().ListLevel, 0);
}

TEST_F(PostLoadTest, UnsetListLevelIndentsBecomeZero)
{
    auto list = NewAutoList();
    list->Levels[0].ParFormat.LeftIndent = 720;
    list->Levels[0].ParFormat.FirstIndent = kUnsetParWord;
    // A second level with an unset value shows that the step goes beyond the first level; the
    // indent of 720 that was set must survive.
    list->Levels[4].ParFormat.LeftIndent = kUnsetParWord;
    const ObjectHandle handle = doc->AddList(std::move(list));
    ClearUnsetLevelIndents(context);
    const TAutoList &result = *doc->List(handle);
    EXPECT_EQ(result.Levels[0].ParFormat.LeftIndent, 720);
    EXPECT_EQ(result.Levels[0].ParFormat.FirstIndent, 0);
    EXPECT_EQ(result.Levels[4].ParFormat.LeftIndent, 0);
}

TEST(NormalizeCellBorderLineTest, LinesBecomeNoneOrSingleWithinTheirWidthLimits)
{
    struct Case
    {
        int32_t type, width;
        bool withDefault;
        int32_t expectedType, expectedWidth;
    };
    // Widths are held between 10 and 120, so 200 becomes 120 and 3 becomes 10. Type 0 or a
    // negative extreme gives no line and width 0, whereas a line already marked as none keeps its
    // width of 40. Type 0 with a default line takes the default's width of 30.
    const Case cases[] = {
        {3, 200, false, kSingleBorderLine, 120},  {3, 3, false, kSingleBorderLine, 10},
        {1, 40, false, kSingleBorderLine, 40},    {0, 40, false, kNoBorderLine, 0},
        {INT32_MIN, 40, false, kNoBorderLine, 0}, {kNoBorderLine, 40, false, kNoBorderLine, 40},
        {0, 40, true, kSingleBorderLine, 30},
    };
    TBorderLine defaultLine{};
    // The default's type is neither none nor single by intent of the case: type 6 must also come
    // out as a single line.
    defaultLine.Type = 6;
    defaultLine.Width = 30;
    for (const Case &c : cases) {
        TBorderLine line{};
        line.Type = c.type;
        line.Width = c.width;
        NormalizeCellBorderLine(line, c.withDefault ? &defaultLine : nullptr);
        EXPECT_EQ(line.Type, c.expectedType) << c.type << " " << c.width;
        EXPECT_EQ(line.Width, c.expectedWidth) << c.type << " " << c.width;
    }
}

TEST_F(PostLoadTest, TablesAreCompletedOrBecomeParagraphs)
{
    // Both flags are set by hand, as the fixture's document has no window and the rows are added
    // without a reader.
    doc->SetStateFlags({sfHasWindow, sfHoldsTables}, true);
    auto makeRow = [&](int32_t left, std::initializer_list<int32_t> edges) {
        auto row = std::make_unique<TTableRow>();
        *row = TTableRow{};
        row->LeftEdge = left;
        for (int32_t edge : edges)
            row->Cells[row->CellCount++].RightEdge = edge;
        return doc->AddTableRow(std::move(row));
    };
    const ObjectHandle first = makeRow(0, {1440, 2880});
    // The second row's edges are each 2 units away from the first row's. Such near misses are
    // expected to be aligned: 2, 1442 and 2878 become 0, 1440 and 2880.
    const ObjectHandle second = makeRow(2, {1442, 2878});
    doc->TableRow(first)->CellMargins[csLeft] = 108;
    // The width comes first in this initializer, so this is a line of type 3 and width 200, which
    // the limit brings down to 120.
    doc->TableRow(first)->Cells[0].Borders[csTop] = {200, 3, 0, 0, {}};
    // Both cells of the second row are merged and the first row's are not. Afterwards the second
    // row is expected to have height 180, while the first keeps 0.
    for (int32_t c = 0; c < 2; ++c)
        doc->TableRow(second)->Cells[c].Merged = 1;
    // Each row is a cell paragraph followed by a row-end paragraph that carries the row's handle,
    // so the two rows fill paragraphs 1 to 4.
    for (ObjectHandle row : {first, second}) {
        AddPar(u"cell").Attrs().InTable = 1;
        std::unique_ptr<TPar> end = NewPar(*doc);
        end->AppendCode(icRowEnd, static_cast<uint32_t>(row));
        end->Attrs().InTable = 1;
        doc->AppendParagraph(spMain, std::move(end));
    }
    // No row end follows this paragraph, so it belongs to no row and must lose its table mark.
    AddPar(u"unclosed").Attrs().InTable = 1;
    AddPar(u"after");

    RunPostLoadSteps(context);
    EXPECT_EQ(doc->ParagraphAt(4)->Attrs().InTable, 1);
    EXPECT_EQ(doc->ParagraphAt(5)->Attrs().InTable, 0);
    const TTableRow &row = *doc->TableRow(second);
    EXPECT_EQ(row.LeftEdge, 0);
    EXPECT_EQ(row.Cells[0].RightEdge, 1440);
    EXPECT_EQ(row.Cells[1].RightEdge, 2880);
    EXPECT_EQ(row.CellMargins[csLeft], 108);
    EXPECT_EQ(row.Height, 180);
    EXPECT_EQ(doc->TableRow(first)->Height, 0);
    EXPECT_EQ(doc->TableRow(first)->Cells[0].Borders[csTop].Width, 120);
    EXPECT_EQ(doc->TableRow(first)->Cells[0].Borders[csBottom].Type, kNoBorderLine);
}

// A reader leaves an edge it was not given unset for the later distribution; an indented
// row with such an edge is compared by width without overflowing.
TEST_F(PostLoadTest, AnIndentedRowWithAnUnsetEdgeKeepsItUnset)
{
    doc->SetStateFlags({sfHasWindow, sfHoldsTables}, true);
    auto row = std::make_unique<TTableRow>();
    *row = TTableRow{};
    row->LeftEdge = 720;
    row->Cells[row->CellCount++].RightEdge = kUnsetTableValue;
    const ObjectHandle handle = doc->AddTableRow(std::move(row));
    AddPar(u"cell").Attrs().InTable = 1;
    std::unique_ptr<TPar> end = NewPar(*doc);
    end->AppendCode(icRowEnd, static_cast<uint32_t>(handle));
    end->Attrs().InTable = 1;
    doc->AppendParagraph(spMain, std::move(end));

    RunPostLoadSteps(context);
    // The unset marker must not be shifted by the indent of 720, or the later distribution would
    // take it for a real edge.
    EXPECT_EQ(doc->TableRow(handle)->Cells[0].RightEdge, kUnsetTableValue);
    EXPECT_EQ(doc->TableRow(handle)->LeftEdge, 720);
}

TEST_F(PostLoadTest, RowEndParagraphsKeepOnlyTheirRowEndAndWhatFollowsMovesOut)
{
    const ObjectHandle row = doc->AddTableRow(std::make_unique<TTableRow>());
    const ObjectHandle note = doc->AddField(NewTypedField(fkNote));
    auto rowEnd = [&](bool withNoteEnd) {
        std::unique_ptr<TPar> par = NewPar(*doc);
        par->AppendCode(icRowEnd, static_cast<uint32_t>(row));
        if (withNoteEnd)
            par->AppendCode(icFieldEnd, static_cast<uint32_t>(note));
        par->AppendText(u"x");
        par->Attrs().InTable = 1;
        return &doc->AppendParagraph(spMain, std::move(par));
    };
    rowEnd(true);
    AddPar(u"between");
    rowEnd(false); // the last paragraph of the story

    EXPECT_FALSE(CompleteRowEndParagraph(*doc, 0)); // the document's first, empty paragraph
    EXPECT_TRUE(CompleteRowEndParagraph(*doc, 1));
    // Index 4 is right only after the call before it: splitting paragraph 1 inserts a new
    // paragraph 2, which moves the second row end from 3 to 4. Its own split then brings the count
    // to 6.
    EXPECT_TRUE(CompleteRowEndParagraph(*doc, 4));
    ASSERT_EQ(doc->MainCount(), 6);
    for (int32_t i : {1, 4}) {
        EXPECT_EQ(doc->ParagraphAt(i)->Length(), 1);
        // Length counts an inline code as one position, while the text's size counts its bytes, so
        // both checks together prove that nothing but the row-end code is left.
        EXPECT_EQ(doc->ParagraphAt(i)->Text().Size(), kInlineCodeSize);
        EXPECT_EQ(doc->ParagraphAt(i + 1)->Attrs().InTable, 0);
        EXPECT_EQ(doc->ParagraphAt(i + 1)->LastChar(), scParMark);
    }
    // The note's end moved out with what follows it; stray text after a row end is gone.
    const TMemory &moved = doc->ParagraphAt(2)->Text();
    EXPECT_EQ(CodeAt(moved, 0), icFieldEnd);
    EXPECT_EQ(doc->ParagraphAt(2)->Length(), 2);
    // Nothing followed this row end except stray text, so the paragraph made after it holds just
    // its mark and the story does not end in a row end.
    EXPECT_EQ(doc->ParagraphAt(5)->Length(), 1);
}

TEST_F(PostLoadTest, PrivateBookmarksOfDocFilesAreAppliedAndRemoved)
{
    doc->SetFormat(dfDoc);
    TPar &first = AddPar(u"first");
    TPar &heading = AddPar(u"heading");
    // The numbers in the name become the caret's paragraph and offset. The document has only three
    // paragraphs, yet 12 is expected back, so the position is not limited to the document here.
    Enclose(first, NewCodeField(u"_CursorPos_12_5"));
    Enclose(heading, NewCodeField(u"_collapsedh_1"));
    Enclose(first, NewCodeField(u"Kept"));
    Enclose(first, NewCodeField(u"_WritingTarget_1_800_250"));

    RunPostLoadSteps(context);
    EXPECT_EQ(context.CaretPar, 12);
    EXPECT_EQ(context.CaretOffset, 5);
    EXPECT_EQ(doc->WritingTargetType, 1);
    EXPECT_EQ(doc->WritingTarget, 800);
    EXPECT_EQ(doc->WritingTargetRelTo, 250);
    EXPECT_EQ(FindBookmark(*doc, u"_WritingTarget_1_800_250"), kNoHandle);
    EXPECT_EQ(heading.Attrs().Collapsed, 1);
    EXPECT_TRUE(doc->StateFlag(sfCollapsedRangesStale));
    EXPECT_EQ(FindBookmark(*doc, u"_CursorPos_12_5"), kNoHandle);
    EXPECT_EQ(FindBookmark(*doc, u"_collapsedh_1"), kNoHandle);
    EXPECT_NE(FindBookmark(*doc, u"Kept"), kNoHandle);
    // Seven characters of two bytes each plus one inline code, the paragraph mark: both codes of
    // the removed bookmark are gone from the text as well.
    EXPECT_EQ(heading.Text().Size(), 7 * 2 + kInlineCodeSize);

    // A malformed position is removed without effect.
    TPar &more = AddPar(u"more");
    Enclose(more, NewCodeField(u"_CursorPos_3"));
    // The first run left 12 and 5 here, so they are cleared to show that a name with one number
    // instead of two sets nothing.
    context.CaretPar = context.CaretOffset = 0;
    ApplyPrivateBookmarks(context);
    EXPECT_EQ(context.CaretPar, 0);
    EXPECT_EQ(FindBookmark(*doc, u"_CursorPos_3"), kNoHandle);
}

TEST_F(PostLoadTest, ReservedBookmarkNamesAreReplacedAndReferencesFollow)
{
    TPar &par = AddPar(u"intro");
    Enclose(par, NewCodeField(u"Intro_qmr7"));
    Enclose(par, NewCodeField(u"Intro")); // the first in text order
    // Each reference follows its own bookmark only: a name that merely begins with a
    // renamed one stays, and a renamed name is not renamed again.
    const struct
    {
        uint8_t type;
        const char16_t *code, *followed;
    } references[] = {
        {37, u"PAGEREF Intro \\h", u"PAGEREF Intro_qmr1 \\h"},
        {37, u"PAGEREF Intro_qmr7 \\p", u"PAGEREF Intro_qmr2 \\p"},
        {72, u"NOTEREF Introduction \\h", u"NOTEREF Introduction \\h"},
        {88, u"HYPERLINK \"#Intro\" \\o \"tip\"", u"HYPERLINK \\l \"Intro_qmr1\" \\o \"tip\""},
    };
    // The document owns the fields once they are enclosed, so plain pointers are kept to read
    // their codes after the renaming.
    std::vector<TField *> fields;
    for (const auto &r : references) {
        auto field = NewTypedMarker(r.type);
        field->CodeText = r.code;
        fields.push_back(field.get());
        Enclose(AddPar(u"3"), std::move(field));
    }

    // Numbers are given in text order, so Intro gets _qmr1 and Intro_qmr7 gets _qmr2. The old
    // suffix is replaced, not extended. References must be matched against the old names, or one
    // changed to a new name could be changed twice.
    FixBookmarkNames(*doc, {u"Intro", u"Intro_qmr7"});
    EXPECT_NE(FindBookmark(*doc, u"Intro_qmr1"), kNoHandle);
    EXPECT_NE(FindBookmark(*doc, u"Intro_qmr2"), kNoHandle);
    EXPECT_EQ(FindBookmark(*doc, u"Intro"), kNoHandle);
    // The link written with a # target is expected in the \l form with the new name, its \o part
    // unchanged.
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i]->CodeText, references[i].followed) << i;

    int32_t counter = 1;
    const WideString longName(45, u'n');
    auto taken = [](const WideString &name) { return name.ends_with(u"_qmr1"); };
    // The name is cut to 35 characters so that the five of the suffix bring it to 40. The test
    // function refuses _qmr1, so 2 is used and the counter is left at 3 for the next name.
    const WideString renamed = MakeRenamedBookmarkName(longName, counter, taken);
    EXPECT_EQ(renamed, WideString(35, u'n') + u"_qmr2");
    EXPECT_EQ(counter, 3);
}

TEST_F(PostLoadTest, BookmarkNamesAreMadeValidAndReferencesFollowEveryRename)
{
    struct Case
    {
        const char16_t *name;
        std::vector<WideString> reserved;
        const char16_t *renamed;
    };
    // Characters that are not allowed become underscores, as does a leading digit: 1st:part gives
    // _st_part. Reserved names are compared without regard to case, and after this replacement: "a
    // b" first becomes a_b, which is reserved, and so ends as a_b_qmr1.
    const Case cases[] = {
        {u"Intro", {}, u"Intro"},
        {u"my name", {}, u"my_name"},
        {u"1st:part", {}, u"_st_part"},
        {u"it\u2019s", {}, u"it_s"},
        {u"Intro", {u"intro"}, u"Intro_qmr1"},
        {u"Intro_qmr7", {u"Intro_qmr7"}, u"Intro_qmr1"},
        {u"a b", {u"a_b"}, u"a_b_qmr1"},
    };
    for (const Case &c : cases) {
        // A new document for each case keeps bookmarks of earlier cases from taking names. The
        // fixture's context was made from the first document, so the code below passes the
        // document itself.
        doc = NewDocumentWithoutWindow();
        Enclose(AddPar(u"text"), NewCodeField(c.name));
        auto pageRef = NewTypedMarker(37);
        // The name is quoted because some cases contain a space, which would otherwise end the
        // argument; the quotes must still be there after the renaming.
        pageRef->CodeText = u"PAGEREF \"" + WideString(c.name) + u"\" \\h";
        TField *reference = pageRef.get();
        Enclose(AddPar(u"3"), std::move(pageRef));
        auto link = NewTypedMarker(88);
        link->CodeText = u"HYPERLINK \\l \"" + WideString(c.name) + u"\"";
        TField *hyperlink = link.get();
        Enclose(AddPar(u"see"), std::move(link));
        auto web = NewTypedMarker(88);
        web->CodeText = u"HYPERLINK \"http://x.org\" \\l \"" + WideString(c.name) + u"\"";
        // The code is copied before the field is moved into the document, as the local pointer is
        // empty from then on.
        const WideString webCode = web->CodeText;
        TField *webLink = web.get();
        Enclose(AddPar(u"web"), std::move(web));

        doc->ReservedBookmarkNames = c.reserved;
        FixBookmarkNames(*doc, doc->ReservedBookmarkNames);
        const WideString renamed = c.renamed;
        EXPECT_NE(FindBookmark(*doc, renamed), kNoHandle) << platform::WideToUtf8(renamed);
        EXPECT_EQ(reference->CodeText, u"PAGEREF \"" + renamed + u"\" \\h");
        EXPECT_EQ(hyperlink->CodeText, u"HYPERLINK \\l \"" + renamed + u"\"");
        EXPECT_EQ(webLink->CodeText, webCode); // a link to another place keeps its code
    }
}

} // namespace
