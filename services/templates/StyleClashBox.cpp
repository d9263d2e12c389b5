#include "services/templates/StyleClashBox.h"

#include "foundation/MessageBox.h"
#include "foundation/text/UITextCatalogue.h"

namespace {

constexpr int32_t kTextReplaceStyle = 1881; // "Replace style "%s" in destination style list..."

constexpr TMsgDlgButtons kReplaceStyleButtons =
    mbSetYesNoCancel | ButtonBit(mbYesToAll) | ButtonBit(mbNoToAll);

} // namespace

int32_t StyleClashBox::AskReplace(const WideString &displayName)
{
    return ShowMessageBoxFmtW(GetUIText(kTextReplaceStyle), displayName, mtConfirmation,
                              kReplaceStyleButtons);
}
