// The left double click on what is not plain text: a note's reference leads to its text, a symbol
// field shows its character in the Symbols window, and outside the pages it opens the page settings
// or hides the white space between pages.
#include "HitTestFixture.h"

#include "document/OperationDispatcher.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/notes/NoteNumberText.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "editing/notes/NoteOperations.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/CommandIds.h"
#include "files/DocumentLoader.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"

#include <algorithm>

namespace {

class DoubleClickTest : public MouseTest
{
protected:
    DoubleClickTest()
    {
        RegisterTextOperations();
        RegisterNoteOperations();
    }

    void LoadRtf(const std::string &body)
    {
        const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
                                "{\\f1\\ftech Symbol;}}\\pard " +
                                body + "\\par}";
        doc = std::make_unique<TDoc>(true);
        doc->SetStateFlag(sfFreeWindow, true);
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), int32_t(rtf.size()));
        ASSERT_TRUE(LoadDocument(*doc, options).Succeeded);
        LayOutAndShow();
    }

    // The first offset of paragraph par inside a field of the kind; -1 when none.
    int32_t OffsetInField(int32_t par, uint8_t kind)
    {
        for (int32_t offset = 0; offset < doc->ParagraphAt(par)->Length(); ++offset)
            if (FindFieldAt(*doc, {par, offset, 0, 0}, kind) != kNoHandle)
                return offset;
        return -1;
    }
};

// A double click on a note's reference puts the caret at the start of the note's text and
// selects no word.
TEST_F(DoubleClickTest, ANoteReferenceLeadsToTheNotesText)
{
    MakeTextDocument({u"Text with a note"});
    doc->Caret = {0, 9, 0, 0};
    TInsertNote_Options options;
    Perform(*doc, TInsertNoteRequest{options});
    LayOutAndShow();
    const ObjectHandle reference = FindFieldAt(*doc, {0, 9, 0, 0}, fkNoteReference);
    ASSERT_NE(reference, kNoHandle);
    TTextRange noteRange;
    ASSERT_TRUE(GetFieldRange(*doc, doc->Field(reference)->Note, noteRange));

    DocSelection(*doc).SetSelection(0, 0, 0, 0, 0);
    DoubleClick(PointAt(0, 9, 1));
    EXPECT_FALSE(HasSelection(*doc));
    EXPECT_EQ(doc->Caret.Par, noteRange.Start.Par);
    EXPECT_EQ(doc->Caret.Offset, noteRange.Start.Offset);

    EXPECT_TRUE(doc->IsNotePar(doc->Caret.Par));
}

// A symbol field is selected and its character shown in its font; with Ctrl it is only a
// word of the text.
TEST_F(DoubleClickTest, ASymbolFieldShowsItsCharacter)
{
    LoadRtf("Sign {\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\"}{\\fldrslt \\f1 x}} here");
    const int32_t inside = OffsetInField(0, fkCode);
    ASSERT_GE(inside, 0);
    const ObjectHandle field = FindFieldAt(*doc, {0, inside, 0, 0}, fkCode);
    ASSERT_EQ(doc->Field(field)->Type, ftSymbol);
    TTextRange range;
    ASSERT_TRUE(GetFieldRange(*doc, field, range));
    int32_t shown = inside;
    while (shown < range.End.Offset && doc->ParagraphAt(0)->CharAt(shown) != u'x')
        ++shown;

    DoubleClick(PointAt(0, shown, 1));
    ASSERT_EQ(commands.symbols.size(), 1u);
    EXPECT_EQ(commands.symbols[0].first, u"Symbol");
    EXPECT_EQ(commands.symbols[0].second, 183u);
    EXPECT_EQ(Ranges(), (RangeList{{0, range.Start.Offset, 0, range.End.Offset}}));

    DocSelection(*doc).SetSelection(0, 0, 0, 0, 0);
    DoubleClick(PointAt(0, shown, 1), Qt::ControlModifier);
    EXPECT_EQ(commands.symbols.size(), 1u) << "Ctrl selects as in text";
}

// Around a small page in the print layout: the gap above it hides the white space between
// pages, the grey beside it opens the page settings.
TEST_F(DoubleClickTest, OutsideThePageItHidesWhiteSpaceOrOpensThePageSettings)
{
    MakeTextDocument({u"Short"});
    doc->SetZoom(25);
    LayOutAndShow();
    const TPoint beside{Form().width() - 30, Form().height() / 2};
    ASSERT_EQ(Hit(beside).Box, nullptr);
    ASSERT_FALSE(Hit(beside).InPageGap);
    DoubleClick(beside);
    ASSERT_FALSE(commands.run.empty());
    EXPECT_EQ(commands.run.back(), kCmdPageSettings);

    const TRect page = PageAt(*doc, 0)->PixelBounds;
    const int32_t x = Form().DocToClient({(page.left + page.right) / 2, page.top}).x;
    TPoint gap{-1, -1};
    for (int32_t y = 0; y < Form().height() && gap.y < 0; ++y)
        if (Hit({x, y}).InPageGap)
            gap = {x, y};
    ASSERT_GE(gap.y, 0);
    DoubleClick(gap);
    EXPECT_EQ(commands.run.back(), kCmdHideShowWhiteSpace);
}

} // namespace
