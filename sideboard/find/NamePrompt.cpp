/*
 * Asks for a list name in a Qt input dialog, which stands behind the slot until another prompt is
 * installed there, and holds the check for such names. The dialog comes back after a refusal, so
 * AskName ends with an accepted text or with Cancel.
 */
#include "sideboard/find/NamePrompt.h"

#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/ServiceSlotListing.h"
#include "sideboard/find/TSavedSearch.h"

#include <QInputDialog>

#include <algorithm>

namespace {

class PlainNamePrompt : public NamePrompt
{
public:
    bool AskName(const AnsiString &title, WideString &name, const NameCheck &check) override
    {
        QString text = QString::fromStdU16String(name);
        for (;;) {
            bool ok = false;
            // The typed text is fed back in, so a refused name can be corrected instead of typed
            // again. name itself stays untouched until the check passes.
            text = QInputDialog::getText(nullptr, QString::fromStdString(title), QString(),
                                         QLineEdit::Normal, text, &ok);
            if (!ok)
                return false;
            if (check(text.toStdU16String())) {
                name = text.toStdU16String();
                return true;
            }
        }
    }
};

PlainNamePrompt plainPrompt;
ServiceSlot<NamePrompt> promptSlot = ServiceSlot<NamePrompt>::Optional("name prompt", plainPrompt);

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == 0x00A0;
}

} // namespace

ServiceSlot<NamePrompt> &NamePromptSlot()
{
    return promptSlot;
}
QM_LIST_SLOT(NamePromptSlot)

bool CheckListName(const WideString &name)
{
    // Also true for an empty name, so that is refused here too.
    if (std::all_of(name.begin(), name.end(), IsBlank)) {
        ShowWarningMessage(GetUIText(kTextThisValueCannotBeBlank));
        return false;
    }
    if (name.find(kBatchSeparator) != WideString::npos) {
        ShowWarningMessage(GetUIText(kTextNotAllowed));
        return false;
    }
    return true;
}
