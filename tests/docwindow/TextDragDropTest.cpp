// Selected text dragged inside its window: the drop position follows the mouse, the
// release moves or (Ctrl) copies the text there as one "Drag & Drop" step, a release on
// the dragged text only removes the selection, and drops into notes are refused.
#include "HitTestFixture.h"

#include "document/EditOptions.h"
#include "document/PlainTextStack.h"
#include "document/selection/DocSelection.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "docwindow/dragdrop/DocFormDragDrop.h"
#include "docwindow/dragdrop/TextDrop.h"
#include "editing/paste/Paste.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/CommandIds.h"
#include "files/DocumentLoader.h"
#include "files/FilePasteLoaders.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/SystemMetrics.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <algorithm>

namespace {

const std::u16string kText = u"Hello wide world. Second sentence here.";
constexpr int32_t kMouseClickEvent = 13000;
constexpr int32_t kDragStartEvent = 10000;
constexpr int32_t kDropEvent = 10020;

// "wide " dragged to the boundary before offset to, the text expected after the release.
struct DragCase
{
    const char *name;
    int32_t to;
    Qt::KeyboardModifiers modifiers;
    uint32_t editFlags;
    std::u16string expected;
};

} // namespace

class TextDragDropTest : public MouseTest
{
protected:
    static void SetUpTestSuite()
    {
        MouseTest::SetUpTestSuite();
        RegisterTextOperations();
        RegisterPasteOperation();
        RegisterRtfWriter();
    }

    // "wide " selected, pressed in its middle and dragged in several steps to the
    // boundary before offset to, then released there.
    void DragWideTo(int32_t to, Qt::KeyboardModifiers modifiers = {})
    {
        MakeTextDocument({kText});
        DocSelection(*doc).SelectInPar(0, 6, 5, 0);
        const TPoint press = PointAt(0, 8, 1);
        Send(QEvent::MouseButtonPress, press, modifiers);
        const TPoint drop = PointAt(0, to, 1);
        for (int step = 1; step <= 3; ++step)
            Move({press.x + (drop.x - press.x) * step / 3, press.y}, modifiers);
        Send(QEvent::MouseButtonRelease, drop, modifiers);
    }

    void DragFirstToTheEnd();

    std::u16string Text(int32_t par = 0)
    {
        ScopedPlainText text(*doc->ParagraphAt(par));
        return std::u16string(text.Text(), doc->ParagraphAt(par)->Length() - 1);
    }

    FilePasteLoaders loaders;
    ScopedService<PasteLoaders> installedLoaders{PasteLoadersSlot(), loaders};
    RecordedOperationMessages messages;
};

// A move takes the text away from where it was, a copy leaves it; either is one undo
// step named "Drag & Drop"; with whole-word selection a drop inside a word goes to its
// nearer edge.
TEST_F(TextDragDropTest, ADropMovesOrCopiesInOneStep)
{
    const DragCase cases[] = {
        {"move", 25, {}, kEditFlagDragDrop, u"Hello world. Second wide sentence here."},
        {"copy", 25, Qt::ControlModifier, kEditFlagDragDrop,
         u"Hello wide world. Second wide sentence here."},
        {"move backwards", 0, {}, kEditFlagDragDrop, u"wide Hello world. Second sentence here."},
        {"inside a word, nearer its start",
         27,
         {},
         kEditFlagDragDrop | kEditFlagSelectWholeWords,
         u"Hello world. Second wide sentence here."},
        {"inside a word without whole words",
         27,
         {},
         kEditFlagDragDrop,
         u"Hello world. Second sewide ntence here."},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        editOptions.flags = c.editFlags;
        formHost.events.clear();
        DragWideTo(c.to, c.modifiers);
        EXPECT_EQ(Text(), c.expected);
        EXPECT_EQ(formHost.events,
                  (std::vector<int32_t>{kMouseClickEvent, kDragStartEvent, kDropEvent}));
        EXPECT_EQ(Form().StateFlags & (dfsPressDragStates | dfsDropCaret), 0u);
        ASSERT_NE(doc->History().UndoEntry(), nullptr);
        EXPECT_EQ(doc->History().UndoEntry()->Name, onDragAndDrop);
        Undo(*doc, true);
        EXPECT_EQ(Text(), kText);
    }
}

// Released on the dragged text itself nothing is dropped and the selection goes; a copy
// dropped exactly at the selection's start is inserted there. A drag short of the drag
// distance, or with drag and drop off, changes no text.
TEST_F(TextDragDropTest, ADropOntoTheDraggedTextOnlyDeselects)
{
    const DragCase cases[] = {
        {"move inside", 9, {}, kEditFlagDragDrop, kText},
        {"move to its end", 11, {}, kEditFlagDragDrop, kText},
        {"copy inside", 9, Qt::ControlModifier, kEditFlagDragDrop, kText},
        {"copy at its start", 6, Qt::ControlModifier, kEditFlagDragDrop,
         u"Hello wide wide world. Second sentence here."},
        {"drag and drop off", 25, {}, 0, kText},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        editOptions.flags = c.editFlags;
        DragWideTo(c.to, c.modifiers);
        EXPECT_EQ(Text(), c.expected);
        EXPECT_TRUE(Ranges().empty());
    }
    editOptions.flags = kEditFlagDragDrop;
    MakeTextDocument({kText});
    DocSelection(*doc).SelectInPar(0, 6, 5, 0);
    const TPoint press = PointAt(0, 8, 1);
    Send(QEvent::MouseButtonPress, press, {});
    Move({press.x + SystemMetrics().dragWidth - 1, press.y});
    EXPECT_FALSE(Form().StateFlags & dfsDropCaret);
    Send(QEvent::MouseButtonRelease, press, {});
    EXPECT_EQ(Text(), kText);
    EXPECT_TRUE(Ranges().empty());
    EXPECT_EQ(doc->Caret.Offset, 8);
}

// A Ctrl+click in a selection of several ranges that does not drag takes only the range
// under the click away.
TEST_F(TextDragDropTest, CtrlClickWithoutDragRemovesTheRangeUnderIt)
{
    editOptions.flags = kEditFlagDragDrop;
    MakeTextDocument({kText});
    DocSelection selection(*doc);
    selection.SelectInPar(0, 0, 5, 0);
    selection.RememberSelection();
    selection.SelectInPar(0, 18, 6, ssAddRange);
    Click(PointAt(0, 20, 1), Qt::ControlModifier);
    EXPECT_EQ(Ranges(), (RangeList{{0, 0, 0, 5}}));
    EXPECT_EQ(Text(), kText);
}

// The flags ocPasteFragment takes: all formatting always, the spaces around whole words with
// smart cut and paste, the source deleted for a move.
TEST_F(TextDragDropTest, TheDropFlagsFollowTheSelectionAndOptions)
{
    struct Case
    {
        std::vector<std::vector<int32_t>> ranges; // start and end offsets
        uint32_t editFlags;
        bool move;
        int32_t flags;
    } cases[] = {
        {{{6, 11}}, 0, false, 0x0102},
        {{{6, 11}}, 0, true, 0x2102},
        {{{6, 11}}, kEditFlagSmartCutPaste, true, 0x2142},
        {{{7, 11}}, kEditFlagSmartCutPaste, false, 0x0102}, // not whole words
        {{{0, 5}, {18, 24}}, kEditFlagSmartCutPaste, false, 0x0182},
    };
    for (const Case &c : cases) {
        MakeTextDocument({kText});
        DocSelection selection(*doc);
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            if (i > 0)
                selection.RememberSelection();
            selection.SelectInPar(0, c.ranges[i][0], c.ranges[i][1] - c.ranges[i][0],
                                  i > 0 ? ssAddRange : 0);
        }
        EXPECT_EQ(TextDropFlags(*doc, c.editFlags, c.move), c.flags)
            << c.ranges.size() << " " << c.editFlags << " " << c.move;
    }
}

namespace {

// The system drag as a test drives it: what was offered, and the action the drop took.
class RecordingDragDrop : public DocFormDragDrop
{
public:
    std::unique_ptr<QMimeData> RenderSelection(TDoc &) override
    {
        ++rendered;
        auto data = std::make_unique<QMimeData>();
        data->setText("dragged");
        return data;
    }
    Qt::DropAction RunDrag(QWidget &, std::unique_ptr<QMimeData> data) override
    {
        offered = data->formats();
        return action;
    }
    DropOffer ReadOffer(const QMimeData &data) override
    {
        DropOffer offer;
        offer.pastable = data.hasText();
        return offer;
    }
    void Drop(TDoc &, const QMimeData &data, const DropOffer &, bool links) override
    {
        dropped.push_back({data.text().toStdString(), links});
    }

    int rendered = 0;
    QStringList offered;
    Qt::DropAction action = Qt::IgnoreAction;
    std::vector<std::pair<std::string, bool>> dropped;
    ScopedService<DocFormDragDrop> installed_{DocFormDragDropSlot(), *this};
};

} // namespace

class SystemDragDropTest : public TextDragDropTest
{
protected:
    // Dragged from inside "wide " to past the window's right edge.
    void DragOut()
    {
        editOptions.flags = kEditFlagDragDrop;
        MakeTextDocument({kText});
        DocSelection(*doc).SelectInPar(0, 6, 5, 0);
        const TPoint press = PointAt(0, 8, 1);
        Send(QEvent::MouseButtonPress, press, {});
        Move(PointAt(0, 20, 1));
        Move({Form().width() + 10, press.y});
    }

    // A drag of text from elsewhere entering, moving over and dropped on the window.
    bool DragIn(TPoint at, Qt::DropActions allowed, Qt::KeyboardModifiers modifiers)
    {
        QMimeData data;
        data.setText("from elsewhere");
        const QPointF point(at.x, at.y);
        QDragEnterEvent enter(point.toPoint(), allowed, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&Form(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(point.toPoint(), allowed, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&Form(), &move);
        QDropEvent drop(point, allowed, &data, Qt::NoButton, modifiers);
        QApplication::sendEvent(&Form(), &drop);
        lastAction = drop.dropAction();
        return drop.isAccepted();
    }

    RecordingDragDrop dragDrop;
    Qt::DropAction lastAction = Qt::IgnoreAction;
};

// Text dragged out of the window goes as a system drag; only a drop that moved it
// deletes it here, as a "Drag & Drop" step.
TEST_F(SystemDragDropTest, TextDraggedOutIsDeletedOnlyWhenMoved)
{
    for (Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::IgnoreAction}) {
        SCOPED_TRACE(int(action));
        dragDrop.action = action;
        dragDrop.rendered = 0;
        commands.run.clear();
        TOperationName pendingAtDelete = kNoOperationName;
        commands.onCommand = [&](int32_t id) {
            if (id == kCmdDelete)
                pendingAtDelete = doc->History().PendingName;
        };
        DragOut();
        EXPECT_EQ(dragDrop.rendered, 1);
        EXPECT_EQ(dragDrop.offered, QStringList{"text/plain"});
        const bool deleted = std::count(commands.run.begin(), commands.run.end(), kCmdDelete) > 0;
        EXPECT_EQ(deleted, action == Qt::MoveAction);
        if (deleted) {
            EXPECT_EQ(pendingAtDelete, onDragAndDrop);
        }
        EXPECT_EQ(Form().StateFlags & (dfsPressDragStates | dfsOleDragOwn | dfsDropCaret), 0u);
        Send(QEvent::MouseButtonRelease, PointAt(0, 20, 1), {});
        EXPECT_EQ(Text(), kText) << "the release after the drag drops nothing here";
    }
}

// Drops from elsewhere: refused with drag and drop off; copied with Ctrl or from a source
// that only allows copying, else moved; the data goes in at the drop position.
TEST_F(SystemDragDropTest, DropsFromElsewhere)
{
    struct Case
    {
        const char *name;
        uint32_t editFlags;
        Qt::DropActions allowed;
        Qt::KeyboardModifiers modifiers;
        bool accepted;
        Qt::DropAction action;
    } cases[] = {
        {"move", kEditFlagDragDrop, Qt::CopyAction | Qt::MoveAction, {}, true, Qt::MoveAction},
        {"Ctrl", kEditFlagDragDrop, Qt::CopyAction | Qt::MoveAction, Qt::ControlModifier, true,
         Qt::CopyAction},
        {"copy-only source", kEditFlagDragDrop, Qt::CopyAction, {}, true, Qt::CopyAction},
        {"option off", 0, Qt::CopyAction | Qt::MoveAction, {}, false, Qt::IgnoreAction},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editOptions.flags = c.editFlags;
        dragDrop.dropped.clear();
        formHost.events.clear();
        MakeTextDocument({kText});
        DocSelection(*doc).SelectInPar(0, 0, 5, 0);
        EXPECT_EQ(DragIn(PointAt(0, 25, 1), c.allowed, c.modifiers), c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(dragDrop.dropped.empty());
            continue;
        }
        EXPECT_EQ(lastAction, c.action);
        ASSERT_EQ(dragDrop.dropped.size(), 1u);
        EXPECT_EQ(dragDrop.dropped[0].first, "from elsewhere");
        EXPECT_EQ(dragDrop.dropped[0].second, bool(c.modifiers & Qt::ControlModifier));
        EXPECT_EQ(doc->Caret.Offset, 25) << "the drop position";
        EXPECT_TRUE(Ranges().empty());
        EXPECT_EQ(formHost.events.back(), kDropEvent);
        EXPECT_EQ(Form().StateFlags & (dfsDragDrop | dfsOleDragOver | dfsDropCaret), 0u);
    }
}

// A word dragged to the end of its paragraph stays in that paragraph, before its mark,
// whole-word selection or not.
TEST_F(TextDragDropTest, AWordDroppedAtTheParagraphEndStaysInIt)
{
    for (uint32_t flags : {kEditFlagDragDrop, kEditFlagDragDrop | kEditFlagSelectWholeWords}) {
        SCOPED_TRACE(flags);
        editOptions.flags = flags;
        DragFirstToTheEnd();
    }
}

void TextDragDropTest::DragFirstToTheEnd()
{
    MakeTextDocument({u"The first paragraph.", u"The second."});
    DocSelection(*doc).SelectInPar(0, 4, 6, 0);
    const TPoint press = PointAt(0, 6, 1);
    Send(QEvent::MouseButtonPress, press, {});
    const TPoint end = PointAt(0, 20, 30);
    Move({(press.x + end.x) / 2, press.y});
    Move(end);
    Send(QEvent::MouseButtonRelease, end, {});
    EXPECT_EQ(Text(0), u"The paragraph.first ");
    EXPECT_EQ(Text(1), u"The second.");
    EXPECT_EQ(doc->MainCount(), 2);
}

// The same with the formatted paragraphs of a letter read from RTF, smart cut and paste
// taking a space away with the word.
TEST_F(TextDragDropTest, AWordOfAFormattedParagraphDroppedAtItsEnd)
{
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
                            "{\\f1\\fswiss Arial;}}\\pard\\plain\\fs32 The first paragraph.\\par"
                            "\\pard\\plain\\f1\\fs24 The second.\\par}";
    doc = std::make_unique<TDoc>(true);
    doc->SetStateFlag(sfFreeWindow, true);
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    ASSERT_TRUE(LoadDocument(*doc, options).Succeeded);
    LayOutAndShow();
    editOptions.flags = kEditFlagDragDrop | kEditFlagSelectWholeWords | kEditFlagSmartCutPaste;
    DocSelection(*doc).SelectInPar(0, 4, 5, 0); // "first": its space goes with it
    const TPoint press = PointAt(0, 6, 1);
    Send(QEvent::MouseButtonPress, press, {});
    const TPoint end = PointAt(0, 20, 30);
    Move({(press.x + end.x) / 2, press.y});
    Move(end);
    Send(QEvent::MouseButtonRelease, end, {});
    EXPECT_EQ(Text(0), u"The paragraph.first");
    EXPECT_EQ(Text(1), u"The second.");
}
