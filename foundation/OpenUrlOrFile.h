#pragma once
// Opening the target of a link. Web addresses and mail addresses go to the desktop; every
// other target is a file that opens in the program, or through the desktop after the
// user confirmed it. A target that could run as a program is never opened.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <functional>

// How opening reaches the rest of the program. An empty member means "no" (no open
// document has the file, the option to open linked documents here is off, the user
// answered No, ...).
struct LinkOpeningServices
{
    // Activates the open document of that file; false when no open document has it.
    std::function<bool(const WideString &path)> activateOpenDocument;
    // Opens a document or picture in the program; set while that option is on.
    std::function<void(const WideString &path)> openInProgram;
    std::function<bool(const WideString &path)> isPictureFile;
    // The optional confirmation (entry 11, Yes and No); true for Yes.
    std::function<bool(const UserMessage &question)> confirm;
    std::function<bool(const WideString &url)> openOnDesktop;
    std::function<void(const WideString &text)> copyToClipboard;
    std::function<bool(const WideString &path)> mightRunAsProgram;
};

// The desktop members filled in: opening on the desktop and the program-file test.
LinkOpeningServices DesktopLinkOpening();

// Fails with 295 (no browser; the address was put on the clipboard), 296 (no mail client)
// or 297 (the file could not be opened), each with the target.
Status OpenUrlOrFile(const WideString &target, const LinkOpeningServices &services);
