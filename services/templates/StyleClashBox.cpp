/*
 * Puts the question in a box with the Yes, No and Cancel set plus Yes to All and No to All, and
 * returns the box's answer unchanged.
 */
#include "services/templates/StyleClashBox.h"

#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

constexpr TMsgDlgButtons kReplaceStyleButtons =
    mbSetYesNoCancel | ButtonBit(mbYesToAll) | ButtonBit(mbNoToAll);

} // namespace

int32_t StyleClashBox::AskReplace(const WideString &displayName)
{
    return ShowMessageBoxFmtW(GetUIText(kTextReplaceStyleInDestinationStyleList), displayName,
                              mtConfirmation, kReplaceStyleButtons);
}
