/*
 * Creates the help manager on first use and opens the support page, showing a message box when
 * opening fails.
 */
#include "app/ProgramHelp.h"

#include "app/ProgramDictionaryDownloads.h"
#include "files/FileFailures.h"
#include "foundation/LanguagePack.h"
#include "foundation/MessageBox.h"
#include "platform/Unicode.h"

namespace {

constexpr char kSupportPagePath[] = "/en/support.htm";

void ShowFailure(const UserMessage &failure)
{
    ShowErrorMessage(FailureText(failure));
}

} // namespace

THelpManager &GetHelpManager()
{
    static THelpManager manager({ProductWebServer, [] { return LanguagePackState().frenchUI; },
                                 DesktopLinkOpening(), ShowFailure});
    return manager;
}

ProgramHelp::ProgramHelp() : installed_(HelpTopicsSlot(), GetHelpManager()) {}

void OpenSupportPage()
{
    const AnsiString server = ProductWebServer();
    // With no server known the call ends silently, without an error message.
    if (server.empty())
        return;
    // The two parts are joined without a separator; the slash comes from the path constant.
    const Status opened =
        OpenUrlOrFile(platform::Utf8ToWide(server + kSupportPagePath), DesktopLinkOpening());
    if (!opened)
        ShowFailure(opened.message());
}
