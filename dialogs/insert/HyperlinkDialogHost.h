#pragma once
// What the Hyperlink dialog needs from the layers above it: the program's file dialog to
// choose a file, and the document of a file to list its bookmarks (the open one, else the
// file loaded without a window). Optional: the null object chooses nothing and reads no
// file.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <memory>

class TDoc;

class HyperlinkDialogHost
{
public:
    virtual ~HyperlinkDialogHost() = default;
    // False when cancelled.
    virtual bool ChooseFile(const AnsiString &, const WideString &, WideString &) { return false; }
    // The open document of the file, else the file read into loaded (freed by the caller);
    // nullptr when it cannot be read.
    virtual TDoc *DocumentOfFile(const WideString &, std::unique_ptr<TDoc> &) { return nullptr; }
};

ServiceSlot<HyperlinkDialogHost> &HyperlinkDialogHostSlot();
