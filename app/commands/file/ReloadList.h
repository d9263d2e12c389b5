#pragma once
// "Re&load open documents at startup": the documents open as the program closes are kept
// with the load and save options and opened again at the next start.
#include "platform/StringTypes.h"

#include <vector>

class TDoc;
class TDocDispatcher;
struct StartupDocuments;

// The open project's file when documents of it are open; else every document with a file
// of its own (not the Revove Zedu, nor a restored copy whose file is gone), each in its
// stored form followed by ";", "!r" before it for one opened read-only by request.
WideString ReloadListText(const TDocDispatcher &dispatcher);
// Before the documents close at exit, while the option is on and no print run started
// the program: the list and the active document (unless untitled).
void RememberOpenDocumentsAtExit();
// The values read with the options, for the dispatcher's start-up.
void TakeReloadList(StartupDocuments &startup);
