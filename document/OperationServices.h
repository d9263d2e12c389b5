#pragma once
// What the undo history, the post-edit update and the operation dispatcher ask of the
// program around the document (main window, status bar, rulers, messages, spelling)
// and of layout. Both are installed at start-up by the layers that provide them. The
// program-side requests are optional: the null object is the base class below, whose
// requests do nothing and whose answers are the defaults written beside them. The layout
// steps are required where they run; documents without a window (conversions, tests)
// ask HasPostEditLayout() first and skip them, so they still edit and undo.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"
#include "platform/StringCompare.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

// "Edit" section "Flags" bits read here.
constexpr uint32_t kEditFlagKeepHistoryOnSave = 0x4;
constexpr uint32_t kEditFlagGroupTyping = 0x2;
constexpr uint32_t kEditFlagFormatWholeWord = 0x80;
// Saving keeps the undo history unless the user turned that off.
constexpr uint32_t kDefaultEditFlags = kEditFlagGroupTyping | kEditFlagKeepHistoryOnSave;

class OperationServices
{
public:
    virtual ~OperationServices() = default;

    virtual uint32_t EditFlags() const { return kDefaultEditFlags; }
    virtual void SetEditFlags(uint32_t) {}

    // The status bar's progress meter.
    virtual bool ProgressRunning() const { return false; }
    // The caption is the catalogue text of captionId ("Undoing %s ...") with name for %s.
    virtual void BeginProgress(int32_t, int32_t, const char *) {}
    virtual void SetProgress(int32_t) {}
    virtual void EndProgress() {}
    virtual void ResetStatusBar() {}

    // The main window.
    virtual void SetUIUpdateRequest(int32_t) {}
    virtual void SetMainDocument(TDoc *) {}
    virtual void ResetRulers(TDoc &) {}
    virtual void NoteDocumentEdited(TDoc &) {}
    // While the selection is written out for the clipboard or a drag.
    virtual bool CopyingSelection() const { return false; }
    virtual void ForgetFastNavigationReturn() {}
    virtual bool CaretAllowed(TDoc &) const { return false; }
    virtual void RecreateCaret(TDoc &) {}

    // Messages: an information message, and a confirmation the user can suppress
    // (entry of the "Do not show again" list); true for Yes.
    virtual void ShowInfoMessage(int32_t) {}
    virtual bool ConfirmOnce(int32_t, int32_t) { return false; }

    // Index entries: the "Sort index entries alphabetically" option and the order of
    // two entry texts (negative, 0, positive).
    virtual bool SortIndexEntriesAlphabetically() const { return false; }
    virtual int CompareIndexEntries(const WideString &a, const WideString &b) const
    {
        return platform::CompareOrdinal(a, b);
    }

    // Spelling and the per-edit state of other subsystems.
    virtual void ScheduleSpellRecheck(TDoc &) {}
    virtual void CancelSelectionMatches(TDoc &) {}
    virtual void ResetTableSpan(TDoc &) {}
    // The selection's common formats (selection code).
    virtual void UpdateSelectionState(TDoc &) {}
    // The per-edit state of find, word count and the Reveal Formatting board.
    virtual void ResetAfterEdit(TDoc &) {}
};

// The layout steps of an edit. Pages are indices; -1 means none.
class PostEditLayout
{
public:
    virtual ~PostEditLayout() = default;

    // The page of the paragraph's first line; -1 when it is not laid out.
    virtual int32_t PageOfParagraph(TDoc &doc, int32_t par) = 0;
    // The page before this one ends with footnotes or endnotes continued on it.
    virtual bool HasContinuedNotes(TDoc &doc, int32_t page) = 0;
    virtual int32_t LastVisiblePage(TDoc &doc) = 0;
    virtual void Paginate(TDoc &doc, int32_t firstPage, int32_t lastPage) = 0;
    // Re-breaks one paragraph into lines and notes what must be laid out again.
    virtual void ReflowParagraph(TDoc &doc, int32_t par) = 0;
    virtual void ClearTableCaches(TDoc &doc) = 0;
    virtual bool IsRangeVisible(TDoc &doc, const TTextRange &range) = 0;
    // Puts the caret into the body on its page (from the header/footer story).
    virtual void RestoreCaretInPage(TDoc &doc) = 0;
    virtual void LocateCaret(TDoc &doc) = 0;
    // Mode 0 normal, 3 typing, 4 as sfScrollCaretMode4 asks.
    virtual void ScrollCaretIntoView(TDoc &doc, int32_t mode) = 0;
    // Shows the 50 x 50 pixel square ending at (x, y) twips from reference's line.
    virtual void ScrollPointIntoView(TDoc &doc, const TTextPos &reference, int32_t x,
                                     int32_t y) = 0;
    // The range; an empty range repaints the whole window.
    virtual void Paint(TDoc &doc, const TTextRange &range) = 0;
};

// Optional: the null object is OperationServices itself.
ServiceSlot<OperationServices> &OperationServicesSlot();
OperationServices &GetOperationServices();
// Required.
ServiceSlot<PostEditLayout> &PostEditLayoutSlot();
bool HasPostEditLayout();
PostEditLayout &GetPostEditLayout();
