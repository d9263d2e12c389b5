#pragma once
// What the enabled-state rules ask about the program and the command target document.
// The defaults answer "no", "none" or "0", so that a fact whose module is not built yet
// leaves its commands disabled for a rule that needs it; the program installs one
// instance that answers from the documents and managers that exist.
#include "app/core/ClipboardTableShape.h"
#include "app/core/CommandIds.h"
#include "app/core/ListCommandFacts.h"

#include <cstdint>

class TDoc;

class TCommandFacts
{
public:
    virtual ~TCommandFacts() = default;

    // The command target document.
    virtual bool ShapesSelected(const TDoc &) const { return false; }
    virtual int32_t PicturesSelected(const TDoc &) const { return 0; }
    virtual bool OnlyRowEndsSelected(const TDoc &) const { return false; }
    virtual bool HasSelection(const TDoc &) const { return false; }
    virtual int32_t SelectedRanges(const TDoc &) const { return 0; }
    virtual bool SelectionInOneParagraph(const TDoc &) const { return false; }
    virtual bool SelectionHasTables(const TDoc &) const { return false; }
    virtual bool InTable(const TDoc &) const { return false; }
    // The caret's row has a relative width, so it takes no pasted columns.
    virtual bool CaretRowHasRelativeWidth(const TDoc &) const { return false; }
    // The selected rows (or the caret's) may repeat as header rows.
    virtual bool HeaderRowsCanRepeat(const TDoc &) const { return false; }
    // 0 when the selected cells can be merged, else why not (45 by default: one cell).
    virtual uint8_t MergeCellsReason(const TDoc &) const { return 45; }
    // 0 when rows or columns can be distributed evenly, else why not.
    virtual uint8_t DistributeRowsReason(const TDoc &) const { return 49; }
    virtual uint8_t DistributeColumnsReason(const TDoc &) const { return 53; }
    // Whole columns 1, whole rows 2, every row 3, else 0.
    virtual uint8_t TableSelectionExtent(const TDoc &) const { return 0; }
    virtual bool EditingHeaderFooter(const TDoc &) const { return false; }
    // The page of the edited header or footer belongs to a section after the first.
    virtual bool EditedPageAfterFirstSection(const TDoc &) const { return false; }
    virtual bool SelectionInNotes(const TDoc &) const { return false; }
    virtual bool PrintPreview(const TDoc &) const { return false; }
    virtual int32_t ViewMode(const TDoc &) const { return 0; } // 0 print layout, 2 draft wrap
    virtual bool IsRevoveZedu(const TDoc &) const { return false; }
    virtual bool ModifiedOrNeverSaved(const TDoc &) const { return false; }
    virtual bool NewlyCreated(const TDoc &) const { return false; }
    virtual bool CanUndo(const TDoc &) const { return false; }
    virtual bool CanRedo(const TDoc &) const { return false; }
    virtual int64_t WritingTime(const TDoc &) const { return 0; }
    virtual bool HasBookmarks(const TDoc &) const { return false; }
    virtual bool WordAtCaret(const TDoc &) const { return false; }
    virtual bool SplitView(const TDoc &) const { return false; }
    virtual bool SpotlightOn(const TDoc &) const { return false; }
    virtual bool SectionBreakAtCaret(const TDoc &) const { return false; }
    virtual bool MisspeltWordAtSelection(const TDoc &) const { return false; }
    virtual bool SelectionLanguageMixed(const TDoc &) const { return false; }
    virtual TListFacts ListFacts(const TDoc &) const { return {}; }

    // The program.
    // Whether the program carries the command's subsystem; unlike the other facts this
    // answers yes unless told, so that the rules can be examined on their own.
    virtual bool CommandCarried(TCommandId) const { return true; }
    virtual int32_t OpenDocumentCount() const { return 0; }
    virtual int32_t DocumentsSelectedInDocBar() const { return 0; }
    virtual bool AnyDocumentNeedsSaving() const { return false; }
    virtual bool CloseAndDeleteCandidates() const { return false; }
    virtual bool MainWindowEnabled() const { return true; }
    virtual bool ProjectOpen() const { return false; }
    virtual bool SpellCheckAsYouType() const { return false; }
    virtual bool DictionaryPackageKnown() const { return false; }
    virtual bool WritingStatisticsAvailable() const { return false; }
    virtual bool ParagraphFormatCopied() const { return false; }
    virtual bool FontFormatCopied() const { return false; }
    virtual bool ClipboardPasteable() const { return false; }
    // The clipboard's table shape, kNoClipboardTable when it holds no table.
    virtual uint8_t ClipboardTableShape() const { return kNoClipboardTable; }
    virtual bool RevoveZeduHasText() const { return false; }
    virtual bool FormatWithoutSelection() const { return false; }
    virtual bool FullScreen() const { return false; }
    virtual bool FormatPaletteEmpty() const { return true; }
    // The palette differs from the built-in one.
    virtual bool FormatPaletteModified() const { return false; }
    virtual int32_t WindowCount() const { return OpenDocumentCount(); }
    virtual bool SomeWindowNotMinimized() const { return false; }
    virtual bool WindowsMinimizedByCommand() const { return false; }
    // 0 normal, 1 minimised, 2 maximised; -1 without a window.
    virtual int32_t TargetWindowState() const { return -1; }
};
