/*
 * Passes the caller's name and check on to the text dialog.
 */
#include "app/wiring/ProgramNamePrompt.h"

#include "dialogs/TStrEditForm.h"

bool ProgramNamePrompt::AskName(const AnsiString &title, WideString &name, const NameCheck &check)
{
    return InputStringDialog(name, title, check);
}
