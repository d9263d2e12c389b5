// The left mouse button pressed in a document window: the caret, the selections a click
// makes and the drag states the mouse-move and button-up handlers carry on.
#include "document/DocumentSettings.h"
#include "document/EditOptions.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionServices.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/TShape.h"
#include "document/words/WordUnits.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/FormatPickerTarget.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/TVovurAvuzForm.h"
#include "docwindow/mouse/ClickSelection.h"
#include "docwindow/mouse/DragSelection.h"
#include "docwindow/mouse/LinkClick.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "docwindow/shapes/ShapePresses.h"
#include "docwindow/tables/TablePress.h"
#include "editing/TemporaryHighlight.h"
#include "editing/ViewRanges.h"
#include "embedded/CommandIds.h"
#include "foundation/ProgramEvents.h"
#include "platform/TickCount.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace {

constexpr TStateFlag sfMousePress = 9;
constexpr int32_t kMouseClickEvent = 13000;
constexpr int32_t kHyperlinkClickEvent = 10140;

// Handles a press on text or in the margin beside it, after WMLButtonDown has offered the press to
// shapes, wrap points and tables. Run picks one action, which changes the caret or the selection
// and, where a drag can follow, leaves the drag's state on the form in StateFlags, SelectionUnit
// and the press positions. The object serves a single press, and the hit test it refers to must
// outlive it.
class TextPress
{
public:
    TextPress(TDocForm &form, const THitTestInfo &info, TPoint press, uint32_t keys, bool triple,
              bool onLink)
        : form_(form), doc_(*form.Doc()), info_(info), press_(press), keys_(keys), triple_(triple),
          onLink_(onLink), click_(form, doc_)
    {
    }

    void Run(bool altDown)
    {
        // The whole key state is compared, so Shift, Ctrl or another button rules out a block
        // selection, as does a header or footer being edited.
        if (altDown && keys_ == MK_LBUTTON && doc_.EditedHeaderFooter == kNoHandle)
            return StartBlockSelection();
        if (GetSelectionServices().MouseMode() == 0)
            FireProgramEvent(kMouseClickEvent);
        // The Ctrl cases run from special to general. A Ctrl press that none of them takes, such
        // as a single click in the selection or on a link, goes on to the common cases below.
        if (Ctrl() && IsOnTableSelector(info_) && !info_.OnListLabel)
            return TablePress(form_, info_, triple_).CtrlPressSelector();
        if (Ctrl() && !info_.InSelection && !info_.OnListLabel && !onLink_)
            return CtrlClick();
        // CtrlClick has taken the other presses, so only one inside the selection or on a link
        // gets here.
        if (Ctrl() && triple_ && !info_.OnListLabel)
            return AddRange(click_.ParagraphRange(info_.CaretPos.Par), UnitParagraphs);
        if (keys_ == (MK_LBUTTON | MK_SHIFT))
            return ShiftClick();
        if (info_.OnListLabel && GetSelectionServices().MouseMode() == 0)
            return LabelClick();
        // Whatever passes this line was pressed left of the text, where the choices are the
        // heading toggle, the whole story or one line.
        if (!info_.LeftOfText)
            return TextClick();
        if (info_.OnCollapseToggle)
            return click_.ToggleHeading(info_.CaretPos);
        if (triple_)
            return click_.Select(click_.StoryRange(), false);
        SelectUnit(click_.LineRange(info_.CaretPos), UnitLines);
    }

private:
    // An equality, not a bit test: with Shift held as well, this is false.
    bool Ctrl() const { return keys_ == (MK_LBUTTON | MK_CONTROL); }

    void StartDragSelection(uint8_t unit)
    {
        // DragSelection::FollowTo switches on this unit to decide how the range grows.
        form_.SelectionUnit = unit;
        form_.StateFlags |= dfsDragSelect;
    }

    void SelectUnit(const TTextRange &range, uint8_t unit)
    {
        click_.Select(range, false);
        StartDragSelection(unit);
    }

    void AddRange(const TTextRange &range, uint8_t unit)
    {
        // Declared before Select so that the flag is already set while the range is added.
        StateFlagScope keepShapes(doc_, {sfKeepSelectedShapes});
        click_.Select(range, true);
        StartDragSelection(unit);
    }

    // The caret at the press, where a drag selection of characters starts.
    void StartAtPress(bool keepSelection)
    {
        // The caret is placed first because the anchor is copied from it. The pressed position is
        // kept apart in PressPos, since the two can differ after a break character at a line's
        // end, a case FollowTo tests for.
        click_.PlaceCaret(info_.CaretPos, keepSelection);
        doc_.Anchor = doc_.Caret;
        form_.PressPos = info_.CaretPos;
        StartDragSelection(UnitCharacters);
    }

    void StartBlockSelection()
    {
        click_.PlaceCaret(info_.CaretPos, false);
        // Both corners start out equal, so ApplyBlockSelection returns early until the mouse
        // reaches another position or x.
        form_.BlockAnchor = form_.BlockEnd = info_.CaretPos;
        form_.BlockAnchorX = form_.BlockEndX = info_.LineX;
        form_.StateFlags |= dfsBlockSelect;
    }

    TTextRange ObjectRange() const
    {
        TTextRange range;
        // An object takes up one character, so an object at offset 7 gives the range 7-8.
        MakeParRange(info_.CharPos.Par, info_.CharPos.Offset, info_.CharPos.Offset + 1, range);
        return range;
    }

    // Ctrl+click in a selection of labels adds or removes one item; any other click on a
    // label starts a new selection of labels.
    void LabelClick()
    {
        // Toggling needs an existing selection of labels. That path skips the caret placement
        // below, which would drop the current selection.
        const bool toggle = !triple_ && Ctrl() && doc_.ListLabelSelection;
        if (!toggle) {
            doc_.ListLabelSelection = false;
            click_.PlaceCaret(info_.CaretPos, false);
        }
        form_.SelectListLabels(info_.CaretPos, triple_ ? 3 : 1,
                               toggle ? info_.CaretPos.Par : TDocForm::kNoToggle);
    }

    // With nothing selected, Ctrl picks a whole unit: the story from the margin, the sentence in
    // the text, unless the press is on an address, which is opened. With a selection, the click
    // adds to it: a line from the margin, an object, or a new drag by characters.
    void CtrlClick()
    {
        const bool selected = click_.HasSelection();
        if (info_.LeftOfText) {
            if (!selected)
                return click_.Select(click_.StoryRange(), false);
            return AddRange(click_.LineRange(info_.CaretPos), UnitLines);
        }
        if (!selected) {
            if (info_.OnAddress)
                return OpenAddress();
            return SelectUnit(click_.SentenceRange(info_.CaretPos), UnitSentences);
        }
        StateFlagScope keepShapes(doc_, {sfKeepSelectedShapes});
        if (info_.OnObject)
            return click_.Select(ObjectRange(), true);
        // The existing ranges are kept so that the drag has something to add to.
        StartAtPress(true);
    }

    // The command receives the address as a WideString.
    void OpenAddress()
    {
        click_.PlaceCaret(info_.CaretPos, true);
        WideString address =
            WordUnits(doc_, &click_.Selection().Collapsed).GetRangeText(info_.AddressRun, rtPlain);
        FireProgramEvent(kHyperlinkClickEvent);
        // The command gets a pointer to a local string, so the text has to be used during the
        // call. The event above fires even when no commands are installed.
        if (DocFormCommandsSlot().Installed())
            GetDocFormCommands().ExecuteCommandWithParam(kCmdOpenLink, &address);
    }

    void ShiftClick()
    {
        const TTextRange story = click_.StoryRange();
        const int32_t par = info_.CaretPos.Par;
        // The selection cannot leave the story being edited: with a story of paragraphs 10 to 20,
        // a click in paragraph 3 does nothing.
        if (par < story.Start.Par || par > story.End.Par)
            return;
        // Without a selection the anchor may be left from earlier work, so it restarts at the
        // caret. With one, the old anchor stays and only the other end moves.
        if (!click_.HasSelection())
            doc_.Anchor = doc_.Caret;
        form_.ExtendSelectionTo(info_.CaretPos, false);
    }

    void TextClick()
    {
        // The double click before a triple click has normally left a word selected, so this test
        // must precede PressInSelection, which would take the press as the start of a drag and
        // drop.
        if (info_.InSelection && triple_)
            return SelectUnit(click_.ParagraphRange(info_.CaretPos.Par), UnitParagraphs);
        if (info_.InSelection && info_.OnObject && info_.ObjectResizeHandle)
            return StartPictureResize();
        if (info_.InSelection)
            return PressInSelection();
        if (info_.OnObject)
            return click_.Select(ObjectRange(), false);
        StartAtPress(false);
    }

    // The drag itself is the mouse-move handler's.
    void StartPictureResize()
    {
        TShape *shape = doc_.Shape(doc_.ShapeAtPos(info_.CharPos));
        // Leaves before the caret is hidden or the resize flag is set, so no half-started resize
        // remains.
        if (!shape)
            return;
        form_.HideCaret();
        const TPoint natural{doc_.TwipsToPixelsX(shape->Props.NaturalWidth),
                             doc_.TwipsToPixelsY(shape->Props.NaturalHeight)};
        // The rectangle and the press in the line box's pixels.
        form_.ObjectResize =
            StartObjectResize(shape, info_.CharPos, info_.ObjectResizeHandle, info_.ObjectRect,
                              natural, {info_.LineX, info_.LineY});
        // The picture's rectangles are relative to the box of its line.
        const TPoint view = form_.ClientToDoc(press_);
        // Set after the assignment above, which replaces the whole ObjectResize. Taking the press
        // within the line's box from the press in the document gives the box's corner: 340 less a
        // LineX of 40 is 300.
        form_.ObjectResize.Origin = {view.x - info_.LineX, view.y - info_.LineY};
        form_.StateFlags |= dfsPictureResize;
    }

    // A press on selected text may start a drag and drop; without the option a single
    // range gives way to the caret.
    void PressInSelection()
    {
        StateFlagScope keepShapes(doc_, {sfKeepSelectedShapes});
        const bool dragDrop = GetEditOptions().EditFlags() & kEditFlagDragDrop;
        if (!dragDrop && doc_.Selection().Count() <= 1)
            return click_.PlaceCaret(info_.CaretPos, false);
        form_.StateFlags |= dfsDragDrop | (Ctrl() ? dfsDragCopies : dfsDragMoves);
        form_.StateFlags &= ~dfsDragStatusShown;
        // WMLButtonDown has stored the press in screen pixels before this runs.
        form_.DragOrigin = form_.PressScreenPoint;
        // The selection is kept because it is what the drag would carry.
        click_.PlaceCaret(info_.CaretPos, true);
    }

    TDocForm &form_;
    TDoc &doc_;
    const THitTestInfo &info_;
    TPoint press_; // client pixels
    uint32_t keys_;
    bool triple_;
    bool onLink_; // a link lies under the press and nothing was selected
    ClickSelection click_;
};

// The format picker's click hands the format of the text under the point on.
void PickFormatAt(TDocForm &form, int32_t x, int32_t y)
{
    THitTestInfo info;
    // Without a target there is nobody to take the format, so the hit test is skipped and Get()
    // below is not reached.
    if (!FormatPickerTargetSlot().Installed() || !form.Doc())
        return;
    form.HitTest(x, y, 0, info);
    if (info.CaretPos.Par == kNoHitPosition)
        return;
    TCharAttrs format;
    GetCharFormatAt(*form.Doc(), info.CaretPos, format);
    FormatPickerTargetSlot().Get().FormatPicked(format);
}

} // namespace

// The base class and the popup get every press before the buttons part ways. Only the left
// button's handler is given the Alt state.
void TDocForm::mousePressEvent(QMouseEvent *event)
{
    TCommandForm::mousePressEvent(event);
    HideVovurAvuzPopup();
    const MouseMessage message = ToMouseMessage(*event);
    if (event->button() == Qt::RightButton)
        return WMRButtonDown(message.keys, message.x, message.y);
    if (event->button() == Qt::MiddleButton)
        return WMMButtonDown(message.x, message.y);
    if (event->button() != Qt::LeftButton)
        return;
    WMLButtonDown(message.keys, message.x, message.y, message.altDown);
}

// Clears what the previous press left behind, then offers the press to one handler after another:
// mouse modes, wrap points and shapes, tables, and text last. The first that takes it ends the
// function, so a new case has to go in at its priority. Wrap points, for example, belong to a
// shape and must be tried before the shape itself.
void TDocForm::WMLButtonDown(uint32_t keys, int32_t x, int32_t y, bool altDown)
{
    if (!IsLive())
        return;
    // Lasts until the function returns, while sfPlacingCaret below covers just the change of
    // focus.
    StateFlagScope pressing(*doc_, {sfMousePress});
    ResetFindStart(*doc_);
    EndHighlightRestore(*doc_);
    {
        StateFlagScope placing(*doc_, {sfPlacingCaret});
        setFocus(Qt::MouseFocusReason);
    }
    const QPoint screen = mapToGlobal(QPoint(x, y));
    PressScreenPoint = {screen.x(), screen.y()};
    // Unsigned subtraction stays right when the counter wraps: a double click at 0xFFFFFFF0 and a
    // press at 0x10 are 32 ticks apart.
    const uint32_t sinceDoubleClick = platform::TickCount() - LastDblClickTick;
    const bool triple =
        LastDblClickTick != 0 &&
        sinceDoubleClick <= uint32_t(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // No paragraph matches this value, so the first extension by words after a press cannot count
    // as moving back inside a word.
    LastExtendPos.Par = kNoHitPosition;
    // A press starts at most one of them afresh.
    StateFlags &= ~(dfsPressDragStates | dfsLinkClickPending);
    // Emptied here so that a drag adding a range remembers the selection as it stands at this
    // press.
    DocSelection(*doc_).ForgetRememberedSelection();
    const int32_t mode = GetSelectionServices().MouseMode();
    if (mode == kMouseModeMagnifier)
        return MagnifyAt(x, y, keys, true);
    if (mode == kMouseModeEasyHand)
        return StartEasyHand(x, y);
    if (mode == kMouseModePickFormat)
        return PickFormatAt(*this, x, y);
    if (IsModeWithoutSelection(mode))
        return;
    THitTestInfo info;
    HitTest(x, y, 0, info);
    if (PressWrapPolygon(info, keys))
        return;
    if (info.OnAnchorMarker)
        return StartAnchorDrag(x, y);
    if (info.ShapeHandle != 0 && info.HandleShape != kNoHandle)
        return StartShapeResize(info.HandleShape, info.ShapeHandle, x, y);
    // A press inside the text selection is not given to the shape but goes on to the tests below.
    if (info.ShapeUnder != kNoHandle && !info.InSelection)
        return PressFloatingShape(info.ShapeUnder, keys, x, y);
    if (StartTableDrag(info, x, y, keys))
        return;
    TablePress table(*this, info, triple);
    if (table.PressMarker())
        return;
    // With Ctrl a selector is left to TextPress::Run, which adds to the selection, and with Alt
    // the press may start a block selection.
    if (keys == MK_LBUTTON && !altDown && table.PressSelector())
        return;
    if (info.CaretPos.Par == kNoHitPosition)
        return;
    // Worked out before TextPress runs, because placing the caret can drop the selection this test
    // looks at. The link is only marked as pending; the press still goes through the normal text
    // handling.
    const bool linkPress = !info.LeftOfText && !HasSelection(*doc_) &&
                           ClickableLinkAt(*doc_, info.CharPos) != kNoHandle;
    if (linkPress) {
        StateFlags |= dfsLinkClickPending;
        LinkClickPoint = {x, y};
    }
    TextPress(*this, info, {x, y}, keys, triple, linkPress).Run(altDown);
    // Presses that returned above skip this reset. A press in the text sets a new horizontal
    // position, so an earlier goal no longer applies.
    GoalX = kNoGoalX;
}

void TDocForm::PressFloatingShape(ObjectHandle shape, uint32_t keys, int32_t x, int32_t y)
{
    const bool autoWrapPoints =
        GetDocumentSettings().Options().FlagsDOff & kFlagsDOffShowWrapPointsOnSelect;
    PressOnShape(*doc_, {shape, bool(keys & MK_SHIFT), bool(keys & MK_CONTROL), autoWrapPoints});
    // The press may have taken the last shape out of the selection, and then there is nothing to
    // move.
    if (!doc_->SelectedShapes.empty())
        StartShapeMove(shape, x, y);
    update();
}

void TDocForm::ExtendSelectionTo(const TTextPos &pos, bool ctrlDown)
{
    // A new object for each call is enough, since the anchor is kept in the document and the unit
    // and last position on the form.
    DragSelection(*this, *doc_, ctrlDown).ExtendTo(pos);
}
