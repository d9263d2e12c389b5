/*
 * Hands the envelope dialog a set of callbacks through which it reaches the documents, the address
 * books and the font dialog. The address chooser works on the same envelope settings as the
 * dialog. A callback whose dialog yields no choice answers with an empty list or an empty
 * optional.
 */
#include "app/commands/file/EnvelopeCommands.h"

#include "app/core/CommandIds.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "dialogs/format/FormatDialogs.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/dialogs/TChooseAddrForm.h"
#include "output/dialogs/TEnvelopeForm.h"
#include "output/dialogs/TManageAddrBookForm.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

constexpr int32_t kFontDialogHelpContext = 9000;

// The active document with the caret at the end of its main text; a new one when none is open.
TDoc *EnvelopeTarget()
{
    if (!GetActiveDocument())
        ExecuteCommand(kCmdCreateANewDocument);
    // Asked for again, since the command above may have made a document; a null result is still
    // possible and is passed on.
    TDoc *doc = GetActiveDocument();
    // A header or footer edited in place is left: the envelopes go after the main text.
    if (doc && doc->EditedHeaderFooter != kNoHandle)
        ExecuteCommand(kCmdHeaderFooter);
    if (doc && doc->MainCount() > 0) {
        const int32_t last = doc->MainCount() - 1;
        // Five paragraphs give index 4, and a length of 12 gives offset 11; max keeps an empty
        // paragraph at 0 instead of -1.
        doc->Caret = {last, std::max(0, doc->ParagraphAt(last)->Length() - 1), 0, 0};
    }
    return doc;
}

} // namespace

void RunEnvelopesCommand()
{
    EnvelopeFormHooks hooks;
    hooks.targetDocument = EnvelopeTarget;
    hooks.chooseAddresses = [] {
        return EnsureAddressBooks()
                   ? ChooseAddressesDialog(GetOptionsHolder().Envelopes, true, {}, GetMainForm())
                   : std::vector<TEnvAddress>{};
    };
    hooks.chooseAddress = []() -> std::optional<TEnvAddress> {
        if (!EnsureAddressBooks())
            return std::nullopt;
        std::vector<TEnvAddress> chosen =
            ChooseAddressesDialog(GetOptionsHolder().Envelopes, false, {}, GetMainForm());
        // The empty check has to come first, because front() on an empty vector is undefined.
        return chosen.empty() ? std::nullopt : std::optional<TEnvAddress>(chosen.front());
    };
    hooks.activeDocument = GetCommandTargetDoc;
    hooks.chooseFont = [](const TCharAttrs &font) -> std::optional<TCharAttrs> {
        // The dialog edits a copy, which is handed back only when it was accepted.
        TCharAttrs chosen = font;
        return ShowFontFormatDialog(chosen, 0, kFontDialogHelpContext) ? std::optional(chosen)
                                                                       : std::nullopt;
    };
    ShowEnvelopeDialog(GetOptionsHolder().Envelopes, hooks, GetMainForm());
}
