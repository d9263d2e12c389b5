#pragma once
// What the format dialogs need from the layers above them: the active document (its
// selection names the sample of the Font dialog) and the default template, to which a
// "&Default..." button applies the dialog's record; and the program's commands. Optional: the null
// object knows no document and applies nothing.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

#include <functional>

class StyleClashQuestion;
class TDoc;
class TemplateSources;

class FormatDialogHost
{
public:
    virtual ~FormatDialogHost() = default;
    virtual TDoc *ActiveDocument() { return nullptr; }
    // Asks the question; on Yes runs apply on the default template and saves it.
    virtual void ApplyToDefaultTemplate(const AnsiString &, const std::function<void(TDoc &)> &) {}
    // Runs a program command (the special characters of the Symbols window insert through
    // theirs).
    virtual void RunCommand(int32_t) {}
    // The Symbols window's "Add to Clip Library": a document holding what insert puts in
    // saved as the clip name (an RTF file of the library's "Symbols" folder), which
    // becomes the current clip.
    virtual void AddSymbolClip(const WideString &, const std::function<void(TDoc &)> &) {}
    // The Symbols window's "Send to Clipboard": a document holding what insert puts in,
    // selected whole and copied.
    virtual void SendSymbolToClipboard(const std::function<void(TDoc &)> &) {}
    // Where Import Styles takes styles from, and who answers its name clashes (none:
    // same names are replaced); no sources, no import.
    virtual TemplateSources *StyleSources() { return nullptr; }
    virtual StyleClashQuestion *StyleClashes() { return nullptr; }
    // A program command run on a document of the caller's.
    virtual void RunCommandOn(TDoc &, int32_t) {}
};

ServiceSlot<FormatDialogHost> &FormatDialogHostSlot();
