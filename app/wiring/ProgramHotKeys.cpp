/*
 * Connects the hot key manager to the rest of the program through two adapters. One checks, runs
 * and names commands through the command manager; the other answers questions about the program's
 * state and sends keys to the active document, the toolbar colours and the format palette. The
 * document is looked up anew at each call, so these methods do nothing or give a "none" answer
 * when no document is active. ConnectProgramHotKeys hands both adapters over.
 */
#include "app/wiring/ProgramHotKeys.h"

#include "app/core/ActivityClock.h"
#include "app/core/CommandNames.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/boards/ProgramFormatPalette.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "dialogs/board/FormatPaletteActions.h"
#include "dialogs/board/TFormatPalette.h"
#include "dialogs/styles/StylePanelActions.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "forms/TFormEx.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

class ProgramCommandRunner : public TCommandRunner
{
public:
    bool IsCommandEnabled(int32_t id) override { return GetCommandManager().IsCommandEnabled(id); }
    void ExecuteCommand(int32_t id) override { GetCommandManager().Execute(id); }
    void ExecuteCommandWithParam(int32_t id, const AnsiString &param) override
    {
        // The manager takes the parameter by address, so the constant text is copied into a local
        // that lives through the call.
        AnsiString value = param;
        GetCommandManager().ExecuteWithParam(id, &value);
    }
    void ExecuteCommandWithParam(int32_t id, int32_t param) override
    {
        // The address is that of this call's own argument and is good only until the call returns.
        GetCommandManager().ExecuteWithParam(id, &param);
    }
    AnsiString CommandPlainName(int32_t id) override
    {
        return GetCommandName(id, kNameEmptyIfNone);
    }
    AnsiString DisabledReasonText() override { return GetDisabledReasonText(); }
};

// Null without an active document, and the callers also allow for a document that has no window.
TDocForm *ActiveForm()
{
    TDoc *doc = GetActiveDocument();
    return doc != nullptr ? DocumentFormOf(*doc) : nullptr;
}

class ProgramHotKeyTargets : public THotKeyTargets
{
public:
    bool IsRightAltDown() override { return platform::IsKeyDown(platform::VK_RMENU); }
    void OpenHelpTopic(int32_t id) override
    {
        HelpTopicsSlot().Get().OpenHelpTopic(static_cast<uint32_t>(id));
    }
    bool GoToLocationSlot(int32_t slot) override
    {
        return GetDocDispatcher().GoToRecentLocation(slot);
    }
    bool IsFullScreen() override { return GetCommandFacts().FullScreen(); }
    bool HasActiveDocument() override { return GetActiveDocument() != nullptr; }
    void InsertTextString(const AnsiString &text) override
    {
        if (TDocForm *form = ActiveForm())
            form->InsertTextString(text);
    }
    bool HasLiveDocument() override
    {
        TDocForm *form = ActiveForm();
        return form != nullptr && form->IsLive();
    }
    int32_t FindStyleByHotKey(THotKeyValue value) override
    {
        TDoc *doc = GetActiveDocument();
        // Key value 0 is never looked up; it gives -1, as a missing document does.
        return doc != nullptr && value != 0 ? doc->Styles().FindByHotKey(value) : -1;
    }
    void ApplyStyle(int32_t styleIndex) override
    {
        if (TDoc *doc = GetActiveDocument())
            ApplyPanelStyle(*doc, styleIndex);
    }
    void InsertSymbol(int32_t code, const AnsiString &fontName) override
    {
        TDoc *doc = GetActiveDocument();
        if (doc == nullptr)
            return;
        // The font name arrives as UTF-8 and the request needs it wide.
        Perform(*doc, TInsertSymbolRequest{.Character = code,
                                           .FontName = platform::Utf8ToWide(fontName)});
    }
    bool HasSelection() override
    {
        TDoc *doc = GetActiveDocument();
        return doc != nullptr && ::HasSelection(*doc);
    }
    int32_t MouseMode() override { return GetCommandManager().MouseMode(); }
    // The toolbar's colour buttons hold the colour their mode applies.
    void SetToolbarFontColor(int32_t color) override { GetOptionsHolder().General.FontCol = color; }
    void SetToolbarHighlightColor(int32_t color) override
    {
        // Only stores the colour; the buttons show it after RepaintToolbars.
        GetOptionsHolder().General.HiliteCol = color;
    }
    // The colour buttons draw the held colour under their pictures.
    void RepaintToolbars() override
    {
        if (TMainForm *main = GetMainForm())
            main->Band().update();
    }
    // Palette items are known here by their style index in the palette document (row + 1).
    int32_t FindFormatPaletteItem(THotKeyValue value) override
    {
        const int32_t row = GetFormatPalette().FindItemByHotKey(value);
        // Row 0 becomes index 1 and row 4 index 5. A miss must stay -1, since adding 1 to it would
        // give index 0.
        return row >= 0 ? row + 1 : -1;
    }
    // Index 1 goes back to row 0. The leading :: reaches the free function; without it the method
    // would call itself without end.
    void ApplyFormatPaletteItem(int32_t index) override { ::ApplyFormatPaletteItem(index - 1); }
    void LoadFormatBrushFromPaletteItem(int32_t index) override
    {
        ::LoadFormatBrushFromPaletteItem(index - 1);
    }
    // One more than the rows, because index 0 belongs to no palette item: three items have indexes
    // 1 to 3, and a loop below 4 reaches them all.
    int32_t FormatPaletteItemCount() override { return GetFormatPalette().ItemCount() + 1; }
    THotKeyValue FormatPaletteItemKey(int32_t index) override
    {
        // Index 0 has no row and so reports key 0, meaning none. An index past the last row is not
        // caught here, so callers must stay below FormatPaletteItemCount.
        return index >= 1 ? GetFormatPalette().Item(index - 1).HotKey : 0;
    }
    AnsiString FormatPaletteItemName(int32_t index) override
    {
        return index >= 1 ? platform::WideToUtf8(GetFormatPalette().Item(index - 1).Name)
                          : AnsiString();
    }
    void SetFormatPaletteItemKey(int32_t index, THotKeyValue key) override
    {
        // Index 0 and the -1 of a failed search have no row to change.
        if (index < 1)
            return;
        GetFormatPalette().Item(index - 1).HotKey = key;
        // The key is written straight into the item, so the palette has to be marked as modified
        // and the change announced separately.
        GetFormatPalette().MarkModified();
        FormatPaletteChanged();
    }
    void NoteUserActivity() override { NoteActivity(); }
    // The request is accepted and nothing is done.
    void HideMainToolbarHints() override {}
};

} // namespace

void ConnectProgramHotKeys()
{
    // Static, so the pointers given to the manager stay valid after this function returns. A
    // second call connects the same two objects again.
    static ProgramCommandRunner runner;
    static ProgramHotKeyTargets targets;
    GetHotKeyManager().Connect(&runner, &targets);
}
