/*
 * Finds a command's web page in an embedded text table and opens it, and makes the one help
 * manager. To OpenWebPage a missing line and an empty address are the same: both end in an
 * information box. A failed opening goes to the error box that the help manager uses too.
 */
#include "app/program/ProgramHelp.h"

#include "app/program/ProgramDictionaryDownloads.h"
#include "embedded/UITextIds.h"
#include "embedded/WebPages.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/text/TextLines.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <string>
#include <string_view>

namespace {

void ShowFailure(const UserMessage &failure)
{
    ShowErrorMessage(FailureText(failure));
}

} // namespace

THelpManager &GetHelpManager()
{
    // The server and the language state are passed as functions, to be looked up when called.
    static THelpManager manager({ProductWebServer, [] { return LanguagePackState().frenchUI; },
                                 DesktopLinkOpening(), ShowFailure});
    return manager;
}

std::optional<AnsiString> WebPageAddress(int32_t commandId, const AnsiString &server)
{
    std::string_view table = embedded::WebPages();
    for (std::string_view line; TakeTextLine(table, line);) {
        // The whole id before the first tilde is compared, so command 12 does not match a line
        // starting "123~". The first match decides.
        const size_t tilde = line.find('~');
        if (line.empty() || line.front() == ';' || tilde == std::string_view::npos ||
            line.substr(0, tilde) != std::to_string(commandId))
            continue;
        const AnsiString address(line.substr(tilde + 1));
        if (address.empty() || address.front() != '/')
            return address;
        // A leading slash means a path on the product server: "/a" becomes the server's address
        // plus "/a", or an empty string when no server is set.
        return server.empty() ? AnsiString() : server + address;
    }
    return std::nullopt;
}

void OpenWebPage(int32_t commandId)
{
    const AnsiString address = WebPageAddress(commandId, ProductWebServer()).value_or("");
    if (address.empty()) {
        ShowInfoMessage(GetUIText(kTextNoWebPageIsSetFor));
        return;
    }
    const Status opened = OpenUrlOrFile(platform::Utf8ToWide(address), DesktopLinkOpening());
    if (!opened)
        ShowFailure(opened.message());
}
