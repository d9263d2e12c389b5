// The left double click in a document window: the format dialog of a picture, entering
// and leaving header and footer editing, the page settings or hidden white space outside
// the pages, a table's row or the whole table at its selectors, the symbol of a symbol
// field, the jump between a note's reference and its text, and otherwise the word under
// the mouse or the paragraph left of the text. A press soon after it is a triple click.
#include "document/TDoc.h"
#include "document/TTextPos.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/notes/NoteNumberText.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionServices.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/TShape.h"
#include "document/words/WordUnits.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/ClickSelection.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "docwindow/tables/TablePress.h"
#include "editing/SplitView.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "embedded/CommandIds.h"
#include "foundation/ProgramEvents.h"
#include "layout/BoxQueries.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "platform/TickCount.h"

#include <QMouseEvent>

namespace {

constexpr int32_t kDoubleClickEvent = 13100;

// The word at the caret position, or the single character before it when that lies
// outside the word.
TTextRun WordOrCharacter(ClickSelection &click, TDoc &doc, const THitTestInfo &info)
{
    const TTextRun word = WordUnits(doc, &click.Selection().Collapsed).GetWordAt(info.CaretPos);
    const int32_t before = info.CharBeforePos.Offset;
    if (before == kNoHitPosition || (before >= word.Offset && before < word.Offset + word.Length))
        return word;
    return {info.CharBeforePos.Par, before, 1};
}

// The outermost header or footer area holding the box; nil outside them.
TBox *HeaderFooterArea(TBox *box)
{
    TBox *area = nullptr;
    for (; box; box = box->Parent)
        if (box->Story == spHeadersFooters)
            area = box;
    return area;
}

class DoubleClick
{
public:
    DoubleClick(TDocForm &form, const THitTestInfo &info, uint32_t keys, TPoint point)
        : form_(form), doc_(*form.Doc()), info_(info), keys_(keys), point_(point),
          click_(form, doc_)
    {
    }

    // False when a jump between a note and its reference ended the click.
    bool Run()
    {
        if (info_.ShapeHandle != 0 || info_.ShapeUnder != kNoHandle || info_.OnAnchorMarker) {
            RunDocFormCommand(kCmdPictureFormat);
            return true;
        }
        if (info_.BorderKind != hbNone)
            return true;
        if (TablePress(form_, info_, false).PressMarker())
            return true;
        const bool editing = doc_.EditedHeaderFooter != kNoHandle;
        TBox *area = HeaderFooterArea(info_.Box);
        if (area && !editing) {
            EnterHeaderFooter(*area);
            return true;
        }
        if (info_.Box && !area && editing) {
            LeaveHeaderFooter();
            return true;
        }
        if (!info_.Box) {
            if (doc_.ViewMode() == vmPrintLayout && !doc_.PrintPreview())
                RunDocFormCommand(info_.InPageGap ? kCmdHideShowWhiteSpace : kCmdPageSettings);
            return true;
        }
        if (info_.CaretPos.Par == kNoHitPosition)
            return true;
        const bool jumped = !InText();
        form_.GoalX = kNoGoalX;
        form_.PageJumpRect = {};
        return !jumped;
    }

private:
    bool Ctrl() const { return keys_ == (MK_LBUTTON | MK_CONTROL); }

    // The field lookups take the character left of the caret position when there is one.
    TTextPos FieldPos() const
    {
        return info_.CharBeforePos.Offset != kNoHitPosition ? info_.CharBeforePos : info_.CharPos;
    }

    void EnterHeaderFooter(TBox &area)
    {
        TPage *page = area.Page;
        if (!page)
            return;
        const ObjectHandle field = &area == page->HeaderBox ? page->HeaderField : page->FooterField;
        EditHeaderFooter(doc_, field, page->Index, nullptr);
        form_.update();
    }

    // Back to the text under the mouse, when there is some.
    void LeaveHeaderFooter()
    {
        THitTestInfo text;
        const auto stories =
            StorySet(StoryBit(spMain) | StoryBit(spFootnotes) | StoryBit(spEndnotes));
        form_.HitTest(point_.x, point_.y, stories, text);
        if (text.CaretPos.Par == kNoHitPosition)
            return;
        EditHeaderFooter(doc_, kNoHandle, doc_.CurrentPage, &text.CaretPos);
        form_.update();
    }

    // False when the click jumped between a note and its reference.
    bool InText()
    {
        const bool add = Ctrl();
        if (TablePress(form_, info_, false).DoubleClickSelector(add))
            return true;
        if (info_.OnListLabel && GetSelectionServices().MouseMode() == 0) {
            // The labels of the list's level; no drag follows.
            doc_.ListLabelSelection = false;
            click_.PlaceCaret(info_.CaretPos, false);
            form_.SelectListLabels(info_.CaretPos, 2);
            return true;
        }
        if (info_.LeftOfText) {
            SelectParagraph(add);
            return true;
        }
        if (info_.OnObject) {
            ObjectFormat();
            return true;
        }
        if (EditSymbolField())
            return true;
        if (!Ctrl() && JumpBetweenNoteAndReference())
            return false;
        const TTextRun word = WordOrCharacter(click_, doc_, info_);
        RangeFromRun(word, form_.DblClickWord);
        click_.Select(form_.DblClickWord, add);
        StartDragSelection(UnitWords);
        return true;
    }

    void StartDragSelection(uint8_t unit)
    {
        form_.SelectionUnit = unit;
        form_.StateFlags |= dfsDragSelect;
    }

    void SelectParagraph(bool add)
    {
        if (info_.OnCollapseToggle)
            return click_.ToggleHeading(info_.CaretPos);
        StateFlagScope keepShapes(doc_, {sfKeepSelectedShapes});
        click_.Select(click_.ParagraphRange(info_.CaretPos.Par), add);
        StartDragSelection(UnitParagraphs);
    }

    // The object's format dialog, the object selected first when it is not all that is.
    void ObjectFormat()
    {
        TTextRange object;
        MakeParRange(info_.CharPos.Par, info_.CharPos.Offset, info_.CharPos.Offset + 1, object);
        const TCompoundFragment &selection = doc_.Selection();
        const bool exactly = selection.Count() == 1 &&
                             ComparePos(selection.GetRange(0)->Start, object.Start) == 0 &&
                             ComparePos(selection.GetRange(0)->End, object.End) == 0;
        if (!exactly) {
            click_.MoveCaretTo(object.Start.Par, object.Start.Offset);
            click_.Select(object, false);
        }
        const TShape *shape = doc_.Shape(doc_.ShapeAtPos(info_.CharPos));
        RunDocFormCommand(shape && shape->IsHorizontalRule() ? kCmdHorizontalLineFormat
                                                             : kCmdPictureFormat);
    }

    // A symbol field (not a custom note mark) shows its character in the Symbols window.
    bool EditSymbolField()
    {
        if (Ctrl() || !DocFormCommandsSlot().Installed())
            return false;
        const ObjectHandle handle = FindFieldAt(doc_, FieldPos(), fkCode);
        const TField *field = handle != kNoHandle ? doc_.Field(handle) : nullptr;
        TTextRange range;
        if (!field || field->Type != ftSymbol || !GetFieldRange(doc_, handle, range))
            return false;
        std::vector<ObjectHandle> notes;
        for (uint8_t kind : {fkNoteReference, fkNoteMark})
            CollectFieldsOfRanges(doc_, nullptr, range, kind, 255, notes);
        if (!notes.empty())
            return false;
        WideString font;
        const int32_t code = ParseSymbolCode(field->CodeText, font, IsRegisteredSymbolFont);
        click_.Select(range, false);
        GetDocFormCommands().EditSymbol(font, uint32_t(code));
        return true;
    }

    // From a note's reference to the start of its text, from the note's own mark to the
    // end of its reference; in the other pane when links go there.
    bool JumpBetweenNoteAndReference()
    {
        const TTextPos at = FieldPos();
        TTextRange target;
        const ObjectHandle reference = FindFieldAt(doc_, at, fkNoteReference);
        const TField *field = reference != kNoHandle ? doc_.Field(reference) : nullptr;
        if (field && field->Note != kNoHandle && GetFieldRange(doc_, field->Note, target))
            return JumpTo(target.Start);
        if (!doc_.IsNotePar(at.Par) || FindFieldAt(doc_, at, fkNoteMark) == kNoHandle)
            return false;
        const ObjectHandle note = FindFieldAt(doc_, at, fkNote);
        const ObjectHandle back = note != kNoHandle ? ReferenceOfNote(doc_, note) : kNoHandle;
        if (back == kNoHandle || !GetFieldRange(doc_, back, target))
            return false;
        return JumpTo(target.End);
    }

    bool JumpTo(const TTextPos &pos)
    {
        SwitchSplitPaneKeepCaret(doc_);
        click_.MoveCaretTo(pos.Par, pos.Offset);
        return true;
    }

    TDocForm &form_;
    TDoc &doc_;
    const THitTestInfo &info_;
    uint32_t keys_;
    TPoint point_; // client pixels
    ClickSelection click_;
};

} // namespace

void TDocForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    TCommandForm::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        const MouseMessage message = ToMouseMessage(*event);
        WMLButtonDblClk(message.keys, message.x, message.y);
    }
}

void TDocForm::WMLButtonDblClk(uint32_t keys, int32_t x, int32_t y)
{
    const int32_t mode = GetSelectionServices().MouseMode();
    if (!IsLive())
        return;
    if (mode == kMouseModeMagnifier)
        return MagnifyAt(x, y, keys, true);
    if (IsModeWithoutSelection(mode))
        return;
    if (mode == 0)
        FireProgramEvent(kDoubleClickEvent);
    THitTestInfo info;
    HitTest(x, y, 0, info);
    if (!DoubleClick(*this, info, keys, {x, y}).Run())
        return;
    LastDblClickTick = platform::TickCount();
    const QPoint screen = mapToGlobal(QPoint(x, y));
    LastDblClickPoint = {screen.x(), screen.y()};
}
