/*
 * Runs the Format Palette for the program: where its setting is read and written, its commands,
 * and the use of its items. Commands, menu choices and the page's callbacks all end in the one
 * shared palette, and items are addressed by row. An item is used either by applying it at once to
 * the selection or by loading it into the Format Brush for later strokes.
 * InstallProgramFormatPalette must run before the palette is first loaded, because it supplies the
 * source of the setting.
 */
#include "app/shell/boards/ProgramFormatPalette.h"

#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/TMainForm.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "dialogs/board/FormatPaletteActions.h"
#include "dialogs/board/TFormatPalManager.h"
#include "dialogs/board/TFormatPalette.h"
#include "document/TCharAttrs.h"
#include "document/selection/SelectionQueries.h"
#include "document/styles/TStyle.h"
#include "docwindow/FormatPickerTarget.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "sideboard/board/BoardPendingFlags.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

constexpr char kSection[] = "General";
constexpr char kKey[] = "FormatPalette";
constexpr char kPackFile[] = "Format Palette.rtf";

// Reading selects the "General" section of the shared settings store and leaves it selected.
AnsiString StoredPalette()
{
    TSettingsStorage &store = GetSettingsStore();
    store.SelectSection(kSection);
    return store.ReadString(kKey, "");
}

bool BrushOn()
{
    return GetCommandManager().MouseMode() == mmFormatBrush;
}

void FocusDocumentWindow()
{
    if (TMainForm *form = GetMainForm())
        if (QWidget *window = form->ActiveDocumentWindow())
            window->setFocus();
}

bool ActiveSelection()
{
    TDoc *doc = GetActiveDocument();
    return doc != nullptr && HasSelection(*doc);
}

// A picked format becomes a new item of the palette.
class PaletteTarget : public FormatPickerTarget
{
public:
    void FormatPicked(const TCharAttrs &format) override { AddPickedFormatToPalette(format); }
};

// Lives as long as the program, so the pointer handed to the picker's slot stays valid until
// RemoveProgramFormatPalette clears it.
PaletteTarget paletteTarget;

} // namespace

void InstallProgramFormatPalette()
{
    TFormatPalette &palette = GetFormatPalette();
    palette.Inputs.Setting = StoredPalette;
    palette.Inputs.PackFile = [] { return FindLanguagePackFile(kPackFile); };
    // A palette never used in this run is passed on as it was read.
    FormatPickerTargetSlot().Install(&paletteTarget);
    // The writer captures the shared palette by reference. A loaded palette writes its own state;
    // otherwise the stored text is copied across, and an empty one adds no key.
    GetOptionsHolder().RegisterOwner(TOptionOwner::FormatPalette,
                                     {{}, [&palette](TSettingsStorage &file) {
                                          if (palette.Loaded())
                                              palette.Save(file);
                                          else if (const AnsiString kept = StoredPalette();
                                                   !kept.empty())
                                              file.WriteString(kKey, kept);
                                      }});
}

void RemoveProgramFormatPalette()
{
    // The options writer and the picker's target are withdrawn before the palette closes, so
    // neither is left registered to work on a closed palette.
    GetOptionsHolder().RemoveOwner(TOptionOwner::FormatPalette);
    FormatPickerTargetSlot().Install(nullptr);
    GetFormatPalette().Close();
}

bool FormatPaletteCommandCarried(TCommandId id)
{
    // These ids must match the cases of ExecuteFormatPaletteCommand: one listed only here would be
    // claimed and then return false there.
    switch (id) {
    case kCmdAddNewFormat:
    case kCmdEditPropertiesOfHighlightedFormat:
    case kCmdEditFormatPaletteFont:
    case kCmdEditFormatPaletteParagraph:
    case kCmdEditFormatPaletteName:
    case kCmdEditFormatPaletteHotKey:
    case kCmdDeleteFormatHighlightedAbove:
    case kCmdRestoreDefaultFormatPalette:
    case kCmdSwitchOnFormatBrushAndLoadHighlightedFormat:
    case kCmdApplyHighlightedFormatToDocumentSelection:
        return true;
    default:
        return false;
    }
}

bool ExecuteFormatPaletteCommand(TCommandId id)
{
    TFormatPalette &palette = GetFormatPalette();
    const int32_t row = FormatPaletteSelectedRow();
    switch (id) {
    case kCmdAddNewFormat:
        AddFormatPaletteItem(palette, nullptr);
        break;
    case kCmdEditPropertiesOfHighlightedFormat: {
        // Its menu of the four properties, at the pointer.
        QMenu menu;
        // exec() blocks until the menu closes, which is why the menu can live on the stack.
        FillDropDownMenu(menu, id, {});
        menu.exec(QCursor::pos());
        break;
    }
    case kCmdEditFormatPaletteFont:
    case kCmdEditFormatPaletteParagraph:
    case kCmdEditFormatPaletteName:
    case kCmdEditFormatPaletteHotKey:
        EditFormatPaletteItem(palette, id);
        break;
    case kCmdDeleteFormatHighlightedAbove:
        DeleteFormatPaletteItem(palette);
        break;
    case kCmdRestoreDefaultFormatPalette:
        ResetFormatPalette(palette);
        break;
    case kCmdSwitchOnFormatBrushAndLoadHighlightedFormat:
        // The command works as a toggle: with the brush on it goes back to the normal mouse mode
        // and the row is not used.
        if (BrushOn())
            GetCommandManager().Execute(kCmdNormalMouseMode);
        else
            LoadFormatBrushFromPaletteItem(row);
        break;
    case kCmdApplyHighlightedFormatToDocumentSelection:
        ApplyFormatPaletteItem(row);
        break;
    default:
        // An id that is not the palette's leaves without asking for an interface update.
        return false;
    }
    RequestUIUpdate();
    return true;
}

bool &FormatPaletteApplying()
{
    // One flag for the whole program, returned by reference so that the same function both sets
    // and reads it.
    static bool applying = false;
    return applying;
}

void ApplyFormatPaletteItem(int32_t row)
{
    TFormatPalette &palette = GetFormatPalette();
    // A row outside 0 to ItemCount() - 1 is ignored, so a caller may pass on a row that stands for
    // no item.
    if (row < 0 || row >= palette.ItemCount())
        return;
    // The brush must hold the item before the command runs, since the command takes its formats
    // from the brush. The flag is up only for the length of that call, so an ordinary use of the
    // command is not affected.
    palette.LoadFormatBrush(row);
    FormatPaletteApplying() = true;
    GetCommandManager().Execute(kCmdApplyFormatBrush);
    FormatPaletteApplying() = false;
    FocusDocumentWindow();
}

void LoadFormatBrushFromPaletteItem(int32_t row)
{
    TFormatPalette &palette = GetFormatPalette();
    if (row < 0 || row >= palette.ItemCount())
        return;
    // Loading follows the switch of mode, so the item's formats are what the brush holds in the
    // end, whatever the command put there.
    if (!BrushOn())
        GetCommandManager().Execute(kCmdFormatBrush);
    palette.LoadFormatBrush(row);
    BoardPendingFlags().FormatPaletteRepaint = true;
    RequestUIUpdate();
    FocusDocumentWindow();
}

void AddPickedFormatToPalette(const TCharAttrs &format)
{
    // A non-null format gives the new item these attributes; the Add command passes null instead.
    AddFormatPaletteItem(GetFormatPalette(), &format);
    GetCommandManager().Execute(kCmdNormalMouseMode);
    RequestUIUpdate();
}

QWidget *CreateFormatPalettePage(QWidget *host)
{
    auto *page = new TFormatPalManager(host);
    page->ExecuteCommand = [](int32_t id) { GetCommandManager().Execute(id); };
    page->BrushOn = BrushOn;
    page->DocumentSelection = ActiveSelection;
    page->FocusDocument = FocusDocumentWindow;
    // Reloads the brush alone, without the change of mode, repaint flag or focus that
    // LoadFormatBrushFromPaletteItem adds.
    page->ReloadBrush = [](int32_t row) { GetFormatPalette().LoadFormatBrush(row); };
    return page;
}

void FillFormatPaletteMenu(QMenu &menu)
{
    TFormatPalette &palette = GetFormatPalette();
    for (int32_t row = 0; row < palette.ItemCount(); ++row) {
        const TStyle &item = palette.Item(row);
        const AnsiString name = AppendHotKeyText(platform::WideToUtf8(item.Name), item.HotKey);
        QAction *action = menu.addAction(QString::fromStdString(name));
        const TCharAttrs shown = TFormatPalette::SampleCharFormat(item.CharAttrs);
        QFont font = menu.font();
        // Without a font manager or a registered face the entry keeps the menu's own family, and
        // the other attributes still apply.
        if (const TRegFont *face =
                FontManagerExists() ? FontManager().Font(FaceOfFont(shown[caFont])) : nullptr)
            font.setFamily(QString::fromStdU16String(face->name));
        font.setBold(shown[caBold] == 1);
        font.setItalic(shown[caItalic] == 1);
        font.setUnderline(shown[caUnderline] > 0);
        font.setStrikeOut(shown[caStrike] == 1);
        action->setFont(font);
        // The action keeps the row and not the item, so the menu has to be filled again once items
        // are added, deleted or reordered. The selection and the brush are tested at the click:
        // with a selection and the brush off the item is applied, otherwise it is loaded into the
        // brush.
        QObject::connect(action, &QAction::triggered, [row] {
            if (ActiveSelection() && !BrushOn())
                ApplyFormatPaletteItem(row);
            else
                LoadFormatBrushFromPaletteItem(row);
        });
    }
}
