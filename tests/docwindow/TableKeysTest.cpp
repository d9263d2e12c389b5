// Tab, Shift+Tab and Enter in a table on an offscreen document window: to the next and
// previous cell, a new row after the last cell, and Enter on a row end adding a row.
#include "DocFormTestSupport.h"
#include "FormHotKeys.h"

#include "document/TInlineCode.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/UndoRedo.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "editing/tables/TableOperations.h"
#include "editing/text/TextOperationHandlers.h"
#include "foundation/ScreenUnits.h"
#include "support/SelectionStateFollowUps.h"
#include "tests/support/OperationStandIns.h"
#include "tests/support/TableGrid.h"

#include <QKeyEvent>

namespace {

// Rows "a b" and "c d", then an empty paragraph.
class TableKeysTest : public ::testing::Test
{
protected:
    // The hot key manager must exist before it is connected, and the form target can be set only
    // once the document has its window.
    TableKeysTest()
    {
        SetScreenDpi(96);
        RegisterTextOperations();
        RegisterTableOperations();
        CreateHotKeyManager();
        GetHotKeyManager().Connect(&runner, &targets);
        doc = NewDocumentWithWindow();
        for (const char *row : {"ab", "cd"}) {
            TTableRow record;
            InitTableRow(record);
            record.CellCount = 2;
            // Right edges are running positions, not widths: both cells are 1440 wide.
            record.Cells[0].RightEdge = 1440;
            record.Cells[1].RightEdge = 2880;
            const ObjectHandle handle = doc->AddTableRow(std::make_unique<TTableRow>(record));
            for (int c = 0; c < 2; ++c)
                Add(std::u16string(1, char16_t(row[c])), icCellEnd, 0);
            // A row is its cell paragraphs followed by a row end paragraph whose code carries the
            // row's handle. The paragraphs are thus a 0, b 1, row end 2, c 3, d 4, row end 5 and
            // the empty one 6.
            Add(u"", icRowEnd, uint32_t(handle));
        }
        // Add marks what it makes as in a table, so the closing paragraph has to take that back.
        Add(u"", icSpecialChar, scParMark).Attrs().InTable = 0;
        targets.form = &Form();
        Form().resize(400, 300);
    }
    // The document and its window go first, while the hosts and fakes they were set up with still
    // exist.
    ~TableKeysTest() override { doc.reset(); }

    TPar &Add(std::u16string_view text, uint8_t code, uint32_t value)
    {
        TPar *par = doc->ParagraphAt(0);
        // The new document already has an empty paragraph; the first call fills it and later ones
        // append.
        if (par->Length() > 0)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->AppendText(text);
        par->AppendCode(code, value);
        par->Attrs() = DefaultParAttrs();
        par->Attrs().InTable = 1;
        return *par;
    }
    TDocForm &Form() { return *static_cast<TDocForm *>(doc->Window()); }
    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, key == Qt::Key_Tab ? "\t" : "");
        QApplication::sendEvent(&Form(), &down);
    }
    std::string Grid() const { return TableGrid(*doc); }

    FormDocumentHost documentHost;
    FakeDocFormHost formHost;
    RecordingPainting painting;
    FakeDocumentLayout layout;
    FakeDocumentEditing editing;
    SettableEditOptions services;
    SelectionStateFollowUps followUps;
    RecordingCommands runner;
    FormTargets targets;
    std::unique_ptr<TDoc> doc;
};

TEST_F(TableKeysTest, KeysMoveBetweenCellsAndAddRows)
{
    // In a grid "|" ends a cell, "/" ends a row and "~" is the paragraph after the table. Tab from
    // b goes from 1 to 3, past the row end at 2. Tab from d adds a row whose first cell is
    // paragraph 6, and Enter on the row end at 2 puts the new row's first cell at 3.
    struct Case
    {
        const char *name;
        int32_t caretPar;
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t caretAfter;
        std::string grid;
    } cases[] = {
        {"Tab to the next cell", 0, Qt::Key_Tab, {}, 1, "a|b|/c|d|/~"},
        {"Tab to the next row", 1, Qt::Key_Tab, {}, 3, "a|b|/c|d|/~"},
        {"Shift+Tab to the previous cell", 3, Qt::Key_Tab, Qt::ShiftModifier, 1, "a|b|/c|d|/~"},
        {"Shift+Tab in the first cell", 0, Qt::Key_Tab, Qt::ShiftModifier, 0, "a|b|/c|d|/~"},
        {"Tab in the last cell adds a row", 4, Qt::Key_Tab, {}, 6, "a|b|/c|d|/||/~"},
        {"Enter on a row end adds a row after it", 2, Qt::Key_Return, {}, 3, "a|b|/||/c|d|/~"},
    };
    const std::string start = Grid();
    for (const Case &c : cases) {
        ResetFragment(doc->Selection());
        doc->Caret = {c.caretPar, 0};
        Press(c.key, c.modifiers);
        EXPECT_EQ(doc->Caret.Par, c.caretAfter) << c.name;
        EXPECT_EQ(Grid(), c.grid) << c.name;
        // Cases that add a row take it back, so the next one starts from the same paragraph
        // numbers.
        if (c.grid != start) {
            Undo(*doc, true);
            EXPECT_EQ(Grid(), start) << c.name;
        }
    }
}

} // namespace
