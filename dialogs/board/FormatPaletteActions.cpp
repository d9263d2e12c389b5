/*
 * Runs the edits of the Format Palette on one selected row, a static value that these functions
 * share. An edit reads the row, asks or opens a dialog where needed, changes the palette, stores
 * the row to select next and raises the pending flag that has the page filled again. A cancelled
 * or refused edit returns before the flag is raised. The dialogs come in as callbacks, so a caller
 * can replace them.
 */
#include "dialogs/board/FormatPaletteActions.h"

#include "dialogs/THotKeyForm.h"
#include "dialogs/TStrEditForm.h"
#include "dialogs/board/TFormatPalette.h"
#include "dialogs/format/FormatDialogs.h"
#include "document/styles/TStyle.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"
#include "sideboard/board/BoardPendingFlags.h"

namespace {

constexpr int32_t kUnsetMode = 1;
constexpr int32_t kFontHelp = 9100;
constexpr int32_t kParagraphHelp = 10100;
constexpr char kNameCaption[] = "Format Name";
constexpr char kDeleteQuestion[] = "Are you sure that you want to delete the highlighted format?";
constexpr char kResetQuestion[] = "Are you sure that you want to restore the default Format "
                                  "Palette?";

bool Ask(const char *question)
{
    return ShowMessageBox(question, mtConfirmation, mbSetYesNo) == mrYes;
}

// The selected row outlives page refills and may be -1, so it is checked against the current item
// count before use.
bool ValidRow(TFormatPalette &palette, int32_t row)
{
    return row >= 0 && row < palette.ItemCount();
}

} // namespace

TFormatPaletteEditors TFormatPaletteEditors::Program()
{
    TFormatPaletteEditors editors;
    editors.Font = [](TCharAttrs &attrs) {
        return ShowFontFormatDialog(attrs, kUnsetMode, kFontHelp);
    };
    editors.Paragraph = [](TParAttrs &attrs) {
        return ShowParagraphFormatDialog(attrs, kUnsetMode, kParagraphHelp);
    };
    editors.Name = [](WideString &name, const std::function<bool(const WideString &)> &check) {
        return InputStringDialog(name, kNameCaption, check);
    };
    editors.HotKey = [](THotKeyValue &key, const AnsiString &itemName) {
        return ShowHotKeyDialog(key, itemName, false);
    };
    return editors;
}

int32_t &FormatPaletteSelectedRow()
{
    // Callers write through the returned reference, so the value lasts until the program ends and
    // is the same for whichever palette is passed in.
    static int32_t row = 0;
    return row;
}

void FormatPaletteChanged()
{
    // This only sets a flag; the refill happens later, so several edits in a row can share one.
    BoardPendingFlags().FormatPaletteChanged = true;
}

void AddFormatPaletteItem(TFormatPalette &palette, const TCharAttrs *format)
{
    FormatPaletteSelectedRow() = palette.AddItem(format);
    FormatPaletteChanged();
}

bool ValidateFormatPaletteName(TFormatPalette &palette, int32_t row, const WideString &name)
{
    // A refusal carries the message to show; an empty optional accepts the name without a message.
    const std::optional<AnsiString> refusal = palette.NameRefusal(name, row);
    if (refusal)
        ShowMessageBox(*refusal, mtInformation, mbSetOK);
    return !refusal;
}

bool EditFormatPaletteItem(TFormatPalette &palette, int32_t command,
                           const TFormatPaletteEditors &editors)
{
    const int32_t row = FormatPaletteSelectedRow();
    if (!ValidRow(palette, row))
        return false;
    TStyle &item = palette.Item(row);
    bool ok = false;
    switch (command) {
    case kCmdEditFormatPaletteFont: {
        // The dialog works on a copy, so Cancel leaves the item as it was. The other cases do the
        // same.
        TCharAttrs attrs = item.CharAttrs;
        if ((ok = editors.Font(attrs)))
            item.CharAttrs = attrs;
        break;
    }
    case kCmdEditFormatPaletteParagraph: {
        TParAttrs attrs = item.ParAttrs;
        if ((ok = editors.Paragraph(attrs))) {
            const int16_t own = item.ParAttrs.Style;
            item.ParAttrs = attrs;
            item.ParAttrs.Style = own; // a style's record names the style itself
        }
        break;
    }
    case kCmdEditFormatPaletteName: {
        WideString name = item.Name;
        // The check runs while the dialog is open and captures the palette by reference, so it
        // must not be kept after this call.
        const auto check = [&palette, row](const WideString &text) {
            return ValidateFormatPaletteName(palette, row, text);
        };
        if ((ok = editors.Name(name, check)))
            item.Name = item.DisplayName = name;
        break;
    }
    case kCmdEditFormatPaletteHotKey: {
        THotKeyValue key = item.HotKey;
        const AnsiString caption = "Format Palette item (" + platform::WideToUtf8(item.Name) + ")";
        if ((ok = editors.HotKey(key, caption)))
            palette.Item(row).HotKey = key;
        break;
    }
    default:
        // An unknown command leaves before the palette is marked as modified.
        return false;
    }
    if (ok) {
        // The cases above write straight into the item's fields, so the palette has to be told of
        // the change here.
        palette.MarkModified();
        FormatPaletteChanged();
    }
    return ok;
}

bool DeleteFormatPaletteItem(TFormatPalette &palette)
{
    const int32_t row = FormatPaletteSelectedRow();
    // The row is tested first, so no question appears when there is nothing to delete.
    if (!ValidRow(palette, row) || !Ask(kDeleteQuestion))
        return false;
    // DeleteItem returns the row to select after the deletion.
    FormatPaletteSelectedRow() = palette.DeleteItem(row);
    FormatPaletteChanged();
    return true;
}

bool ResetFormatPalette(TFormatPalette &palette)
{
    if (!Ask(kResetQuestion))
        return false;
    palette.LoadDefaultFormatPalette();
    FormatPaletteSelectedRow() = 0;
    FormatPaletteChanged();
    return true;
}

bool MoveFormatPaletteItem(TFormatPalette &palette, int32_t step)
{
    const int32_t row = FormatPaletteSelectedRow();
    // The row is passed on unchecked; MoveItem decides whether the move is possible. On success
    // the selection follows the item: row 3 with step -1 becomes row 2.
    if (!palette.MoveItem(row, step))
        return false;
    FormatPaletteSelectedRow() = row + step;
    FormatPaletteChanged();
    return true;
}
