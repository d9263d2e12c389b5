/*
 * Declares the answers that the enabled-state rules read before they let a command run. The rules
 * wrap the installed facts in an EnabledRuleContext and ask through the TCommandFacts base, so
 * they do not depend on this class. Members that take a document need one to exist, which the
 * rules test first; the others can be asked with no document open.
 */
#pragma once
// The command facts answered from the documents themselves: undo and redo, the saved
// state, the selection and the view, the writing time, the open project and the editing
// options, and which commands the executors carry.
#include "app/core/TCommandFacts.h"

class DocumentCommandFacts : public TCommandFacts
{
public:
    bool HasSelection(const TDoc &doc) const override;
    int32_t SelectedRanges(const TDoc &doc) const override;
    bool SelectionInOneParagraph(const TDoc &doc) const override;
    bool SelectionHasTables(const TDoc &doc) const override;
    bool OnlyRowEndsSelected(const TDoc &doc) const override;
    bool InTable(const TDoc &doc) const override;
    bool CaretRowHasRelativeWidth(const TDoc &doc) const override;
    bool HeaderRowsCanRepeat(const TDoc &doc) const override;
    // Returns 0 when merging is allowed, otherwise the reason code that the object rule passes
    // straight to Disable. The two distribute members below work the same way.
    uint8_t MergeCellsReason(const TDoc &doc) const override;
    // The rule for deleting cells tests this with >= tseSomeRows, so the order of the extent
    // values matters as well as their identity.
    uint8_t TableSelectionExtent(const TDoc &doc) const override;
    uint8_t DistributeRowsReason(const TDoc &doc) const override;
    uint8_t DistributeColumnsReason(const TDoc &doc) const override;
    bool SelectionInNotes(const TDoc &doc) const override;
    bool PrintPreview(const TDoc &doc) const override;
    // The view rules refuse both rulers and the text-width zoom when this is 2.
    int32_t ViewMode(const TDoc &doc) const override;
    bool ModifiedOrNeverSaved(const TDoc &doc) const override;
    bool CanUndo(const TDoc &doc) const override;
    bool CanRedo(const TDoc &doc) const override;
    bool CommandCarried(TCommandId id) const override;
    TListFacts ListFacts(const TDoc &doc) const override;
    bool HasBookmarks(const TDoc &doc) const override;
    bool EditingHeaderFooter(const TDoc &doc) const override;
    bool SplitView(const TDoc &doc) const override;
    bool SpotlightOn(const TDoc &doc) const override;
    bool SectionBreakAtCaret(const TDoc &doc) const override;
    bool EditedPageAfterFirstSection(const TDoc &doc) const override;
    bool ShapesSelected(const TDoc &doc) const override;
    int32_t PicturesSelected(const TDoc &doc) const override;
    int32_t OpenDocumentCount() const override;
    int32_t DocumentsSelectedInDocBar() const override;
    bool CloseAndDeleteCandidates() const override;
    bool AnyDocumentNeedsSaving() const override;
    bool ClipboardPasteable() const override;
    // kNoClipboardTable means there is no table to paste; other values are compared with the tse
    // shapes, such as tseColumns.
    uint8_t ClipboardTableShape() const override;
    bool IsRevoveZedu(const TDoc &doc) const override;
    bool RevoveZeduHasText() const override;
    bool FontFormatCopied() const override;
    bool FormatPaletteEmpty() const override;
    bool FormatPaletteModified() const override;
    bool ParagraphFormatCopied() const override;
    bool SomeWindowNotMinimized() const override;
    bool WindowsMinimizedByCommand() const override;
    // A negative value disables the commands from kCmdNormalWindow to kCmdMaximizeWindow;
    // otherwise it is the offset from kCmdNormalWindow of the state already in force.
    int32_t TargetWindowState() const override;
    bool FullScreen() const override;
    bool SpellCheckAsYouType() const override;
    bool DictionaryPackageKnown() const override;
    bool MisspeltWordAtSelection(const TDoc &doc) const override;
    bool FormatWithoutSelection() const override;
    bool WordAtCaret(const TDoc &doc) const override;
    bool NewlyCreated(const TDoc &doc) const override;
    bool ProjectOpen() const override;
    bool SelectionLanguageMixed(const TDoc &doc) const override;
    int64_t WritingTime(const TDoc &doc) const override;
    bool WritingStatisticsAvailable() const override;
};
