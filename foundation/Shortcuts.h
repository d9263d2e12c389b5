#pragma once
// Shortcuts are symbolic links (named "*.lnk" by the program's own conventions), and
// Internet shortcuts are text files with a "URL=" line.
#include "platform/Status.h"
#include "platform/StringTypes.h"

// The name ends with ".lnk", either case.
bool IsShortcutFile(const WideString &path);
// A symbolic link at linkPath pointing at target; an existing link there is replaced, any
// other file is not. A link holds no arguments, description or working folder, so those
// are not kept. Fails with 210 "Cannot create file".
Status CreateShortcut(const WideString &linkPath, const WideString &target);
// The target of the link, relative targets taken from the link's folder; empty when the
// path is not a link.
WideString ResolveShortcut(const WideString &linkPath);
// The rest of the first line that begins with "URL=": of the file when one of that name
// exists, else of the text itself.
AnsiString ReadInternetShortcutUrl(const WideString &fileOrText);
