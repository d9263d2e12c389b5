/*
 * Connects typing in a document window to the clip name list, whose form is made at the first
 * typed text that finds the option on. The form calls back into the helpers here to delete the
 * typed text or replace it with a clip.
 */
#include "app/wiring/ProgramClipNameCompletion.h"

#include "app/commands/edit/ClipCommands.h"
#include "app/core/TCommandManager.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/cliplibrary/TClipLibPanel.h"
#include "services/dialogs/ClipLibPageModel.h"
#include "services/dialogs/TReplaceClipFileNameForm.h"

namespace {

// Only the start's paragraph is used, so both ends must lie in it: offsets 3 to 7 select 4
// characters from 3.
void SelectRange(TDoc &doc, const TTextRange &range)
{
    DocSelection(doc).SelectInPar(range.Start.Par, range.Start.Offset,
                                  range.End.Offset - range.Start.Offset, 0);
}

void DeleteTypedRange(TDoc &doc, const TTextRange &range)
{
    if (range.End.Offset <= range.Start.Offset)
        return;
    SelectRange(doc, range);
    ExecuteCommand(kCmdDelete);
}

// The typed text goes and the clip comes in its place; one undo step takes back both, and
// the chosen clip becomes the current one.
void ReplaceWithClip(TDoc &doc, const TTextRange &range, const WideString &path)
{
    DeleteTypedRange(doc, range);
    // The entry must be read before the insertion, which may put its own on top.
    TOperation *deletion = doc.History().UndoEntry();
    GetOptionsHolder().ClipLib.RecentClip = path;
    InsertClipFile(path, true);
    TOperation *insertion = doc.History().UndoEntry();
    // The same entry twice means the insertion recorded none, so there is nothing to chain.
    if (deletion != nullptr && insertion != nullptr && insertion != deletion) {
        deletion->Name = insertion->Name;
        insertion->Flags |= ofChained;
    }
}

} // namespace

// Defined here because unique_ptr needs the complete form type, which the header only declares.
ProgramClipNameCompletion::ProgramClipNameCompletion() = default;
ProgramClipNameCompletion::~ProgramClipNameCompletion() = default;

void ProgramClipNameCompletion::Typed(TDoc &doc, QWidget &window, const QRect &caretLine)
{
    // The option is consulted only while no form exists; afterwards every call reaches the form.
    if (!form_) {
        if ((GetOptionsHolder().ClipLib.Flags & kClipFlagReplaceNames) == 0)
            return;
        form_ = std::make_unique<TReplaceClipFileNameForm>();
        form_->LibraryPageShown = [] { return ShownClipLibraryPage() != nullptr; };
        form_->PageFolder = []() -> TClipLibFolder * {
            const TClipLibPanel *page = ShownClipLibraryPage();
            return page ? page->GetCurrentFolder() : nullptr;
        };
        form_->ReplaceWithClip = ReplaceWithClip;
        form_->DeleteTyped = DeleteTypedRange;
    }
    form_->Typed(doc, window, caretLine);
}

bool ProgramClipNameCompletion::KeyDown(TDoc &doc, uint8_t shift, uint8_t key)
{
    // Without a form the key is reported as not handled.
    return form_ && form_->KeyDown(doc, shift, key);
}

void ProgramClipNameCompletion::Hide()
{
    if (form_)
        form_->Hide();
}
