#pragma once
// The hot key manager's two sides for tests of a document window: the commands it runs,
// recorded (every one enabled), and the main window's targets, whose active document is
// the window under test.
#include "docwindow/TDocForm.h"
#include "docwindow/hotkeys/HotKeyHost.h"

#include <vector>

class RecordingCommands : public TCommandRunner
{
public:
    bool IsCommandEnabled(int32_t) override { return true; }
    void ExecuteCommand(int32_t id) override { run.push_back(id); }
    void ExecuteCommandWithParam(int32_t id, const AnsiString &) override { run.push_back(id); }
    void ExecuteCommandWithParam(int32_t id, int32_t) override { run.push_back(id); }
    AnsiString CommandPlainName(int32_t) override { return {}; }
    AnsiString DisabledReasonText() override { return {}; }
    std::vector<int32_t> run;
};

// The main window's side: the active document is the window under test.
class FormTargets : public THotKeyTargets
{
public:
    bool IsRightAltDown() override { return false; }
    void OpenHelpTopic(int32_t) override {}
    bool GoToLocationSlot(int32_t) override { return false; }
    bool IsFullScreen() override { return false; }
    bool HasActiveDocument() override { return true; }
    void InsertTextString(const AnsiString &text) override { form->InsertTextString(text); }
    bool HasLiveDocument() override { return true; }
    int32_t FindStyleByHotKey(THotKeyValue) override { return -1; }
    void ApplyStyle(int32_t) override {}
    void InsertSymbol(int32_t, const AnsiString &) override {}
    bool HasSelection() override { return false; }
    int32_t MouseMode() override { return 0; }
    void SetToolbarFontColor(int32_t) override {}
    void SetToolbarHighlightColor(int32_t) override {}
    void RepaintToolbars() override {}
    int32_t FindFormatPaletteItem(THotKeyValue) override { return -1; }
    void ApplyFormatPaletteItem(int32_t) override {}
    void LoadFormatBrushFromPaletteItem(int32_t) override {}
    void NoteUserActivity() override {}
    void HideMainToolbarHints() override {}
    TDocForm *form = nullptr;
};
