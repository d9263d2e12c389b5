/*
 * Lets the user choose addresses and types them into the document as one text, changing nothing
 * when the address books are not available or none is chosen.
 */
#include "app/commands/file/AddressCommands.h"

#include "app/shell/TMainForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/Typing.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/AddressChooser.h"
#include "output/dialogs/TChooseAddrForm.h"
#include "output/dialogs/TManageAddrBookForm.h"

void InsertAddressesCommand(TDoc &doc)
{
    if (!EnsureAddressBooks())
        return;
    const std::vector<TEnvAddress> chosen =
        ChooseAddressesDialog(GetOptionsHolder().Envelopes, true, {}, GetMainForm());
    if (chosen.empty())
        return;
    const WideString text = InsertedAddressesText(chosen);
    TMemory typed;
    // The size is given in bytes: 10 characters of two bytes each make 20.
    typed.Append(text.data(), int32_t(text.size() * sizeof(char16_t)));
    // The flag must cover just this typing, so the push and the pop belong together.
    doc.PushStateFlagOn(sfKeepCallerLanguage);
    Perform(doc, TTypeTextRequest{&typed});
    doc.PopStateFlag();
}
