/*
 * Declares a host that holds no data of its own and answers the format dialogs from the program's
 * shared managers.
 */
#pragma once
// The format dialogs' way to the command target document and the default template.
#include "dialogs/format/FormatDialogHost.h"

class ProgramFormatDialogHost : public FormatDialogHost
{
public:
    TDoc *ActiveDocument() override;
    void ApplyToDefaultTemplate(const AnsiString &question,
                                const std::function<void(TDoc &)> &apply) override;
    void RunCommand(int32_t id) override;
    void AddSymbolClip(const WideString &name, const std::function<void(TDoc &)> &insert) override;
    void SendSymbolToClipboard(const std::function<void(TDoc &)> &insert) override;
    // The document is the command target for this call only; RunCommand leaves the target as it
    // is.
    void RunCommandOn(TDoc &doc, int32_t id) override;
    TemplateSources *StyleSources() override;
    StyleClashQuestion *StyleClashes() override;
};
