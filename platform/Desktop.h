#pragma once
// Hand-offs to the user's desktop: opening an address or a file with the application the
// desktop chooses, showing a file in the file manager, the trash, and starting a program.
// The desktop calls need a running QGuiApplication.
#include "platform/StringTypes.h"

#include <vector>

namespace platform {

// url: an absolute address in UTF-8 ("https://..", "mailto:..", "file:///..").
bool OpenUrlOnDesktop(const AnsiString &url);

// Opens the file manager on the file's folder with the file selected
// (org.freedesktop.FileManager1 ShowItems where the desktop offers it), else on the folder.
bool ShowItemInFileManager(const AnsiString &path);

// True for a file the desktop might run rather than open: programs, scripts, libraries,
// desktop entries and installers, known by name and content.
bool MightRunAsProgram(const AnsiString &path);

// Moves a file or folder to the freedesktop trash.
bool MoveToTrash(const AnsiString &path);

// Starts a program with an argument vector (no shell) and does not wait for it.
bool StartDetachedProgram(const AnsiString &program, const std::vector<AnsiString> &arguments,
                          const AnsiString &workingFolder);

} // namespace platform
