/*
 * Fills the menu that opens from a toolbar button's arrow, rebuilding it from scratch on each
 * call. FillDropDownMenu picks the content by command: quick tables, date or time formats, the
 * format palette, a grid of pictures, or a named menu extended with recent files or clipboard
 * history. Items either carry a command number as their data or have a click handler of their own
 * that calls back into the supplied sources. Once the items are in, the menu is bound to the
 * commands and updated, and a menu left with nothing visible gets a disabled placeholder.
 */
#include "app/shell/toolbars/ToolbarDropDowns.h"

#include "app/shell/boards/ProgramFormatPalette.h"
#include "platform/ServiceSlotDefinition.h"

#include "app/core/HookCall.h"
#include "app/core/TCommandManager.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/menus/MenuItemRules.h"
#include "app/shell/menus/MenuStreams.h"
#include "app/shell/toolbars/ToolbarTileMenus.h"
#include "dialogs/insert/DateTimeModel.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "editing/paste/Paste.h"
#include "editing/text/Typing.h"
#include "embedded/MenuAUTOCORRECT.h"
#include "embedded/MenuCASE.h"
#include "embedded/MenuCBANKCOLLECTS.h"
#include "embedded/MenuEMAIL.h"
#include "embedded/MenuFAVORITES.h"
#include "embedded/MenuFMTPALEDIT.h"
#include "embedded/MenuHELP.h"
#include "embedded/MenuINSFILE.h"
#include "embedded/MenuINSPIC.h"
#include "embedded/MenuINSSECTBREAK.h"
#include "embedded/MenuINSTABLEITEM.h"
#include "embedded/MenuLNGHIST.h"
#include "embedded/MenuNEW.h"
#include "embedded/MenuOPEN.h"
#include "embedded/MenuPASTEOPTIONS.h"
#include "embedded/MenuPICLAYOUT.h"
#include "embedded/MenuPICQUAL.h"
#include "embedded/MenuSAVEDOCAS.h"
#include "embedded/MenuSECTBREAK.h"
#include "embedded/MenuSELECT.h"
#include "embedded/MenuSETTINGS.h"
#include "embedded/MenuSPACEBA.h"
#include "embedded/MenuSPLITSETTINGS.h"
#include "embedded/MenuSYMBOL.h"
#include "embedded/MenuTABLESELECT.h"
#include "embedded/MenuWEB.h"
#include "forms/MenuBuilder.h"
#include "foundation/FolderTrees.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/LocalDateTime.h"
#include "platform/Unicode.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

DropDownSourceProvider noSources;

constexpr TCommandId kCmdLanguageButton = 12440;

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays valid. Its keys are the menu names that kNamedDropDowns refers to, so a renamed
// menu has to change in both.
const TMenuTexts &DropDownMenuTexts()
{
    static const TMenuTexts texts = {
        {"NEW", embedded::MenuNEW},
        {"OPEN", embedded::MenuOPEN},
        {"SAVEDOCAS", embedded::MenuSAVEDOCAS},
        {"EMAIL", embedded::MenuEMAIL},
        {"SETTINGS", embedded::MenuSETTINGS},
        {"AUTOCORRECT", embedded::MenuAUTOCORRECT},
        {"FAVORITES", embedded::MenuFAVORITES},
        {"PASTEOPTIONS", embedded::MenuPASTEOPTIONS},
        {"CBANKCOLLECTS", embedded::MenuCBANKCOLLECTS},
        {"SYMBOL", embedded::MenuSYMBOL},
        {"INSPIC", embedded::MenuINSPIC},
        {"INSFILE", embedded::MenuINSFILE},
        {"SELECT", embedded::MenuSELECT},
        {"CASE", embedded::MenuCASE},
        {"SPLITSETTINGS", embedded::MenuSPLITSETTINGS},
        {"SPACEBA", embedded::MenuSPACEBA},
        {"PICLAYOUT", embedded::MenuPICLAYOUT},
        {"PICQUAL", embedded::MenuPICQUAL},
        {"SECTBREAK", embedded::MenuSECTBREAK},
        {"INSSECTBREAK", embedded::MenuINSSECTBREAK},
        {"FMTPALEDIT", embedded::MenuFMTPALEDIT},
        {"INSTABLEITEM", embedded::MenuINSTABLEITEM},
        {"TABLESELECT", embedded::MenuTABLESELECT},
        {"HELP", embedded::MenuHELP},
        {"WEB", embedded::MenuWEB},
        {"LNGHIST", embedded::MenuLNGHIST},
    };
    return texts;
}

struct NamedDropDown
{
    TCommandId command;
    const char *menu;
};

// Maps a button's command to the name of its menu. DropDownMenuName returns the first match, so a
// second row for the same command would have no effect.
constexpr NamedDropDown kNamedDropDowns[] = {
    {kCmdCreateANewDocument, "NEW"},
    {kCmdOpenDocument, "OPEN"},
    {kCmdSaveDocumentAs, "SAVEDOCAS"},
    {kCmdSendDocumentByEmail, "EMAIL"},
    {kCmdChangeSettings, "SETTINGS"},
    {kCmdAutoCorrect, "AUTOCORRECT"},
    {kCmdAddToFavorites, "FAVORITES"},
    {kCmdPaste, "PASTEOPTIONS"},
    {kCmdRevoveZeduCollectsClipboardData, "CBANKCOLLECTS"},
    {kCmdInsertSymbol, "SYMBOL"},
    {kCmdInsertPicture, "INSPIC"},
    {kCmdInsertFile, "INSFILE"},
    {kCmdSelectAll, "SELECT"},
    {kCmdChangeCase, "CASE"},
    {kCmdSplitSettings, "SPLITSETTINGS"},
    {kCmdSpacingBeforeAfter, "SPACEBA"},
    {kCmdPictureLayout, "PICLAYOUT"},
    {kCmdReducePictureQuality, "PICQUAL"},
    {kCmdChangeSectionBreakType, "SECTBREAK"},
    {kCmdInsertSectionBreak, "INSSECTBREAK"},
    {kCmdEditPropertiesOfHighlightedFormat, "FMTPALEDIT"},
    {kCmdInsertItem, "INSTABLEITEM"},
    {kCmdSelectItem, "TABLESELECT"},
    {kCmdCellAlignment, "CELLALIGN"},
    {kCmdHelp, "HELP"},
    {kCmdHomeSite, "WEB"},
    {kCmdLanguageButton, "LNGHIST"},
};

const QString kEmptyCaption = QStringLiteral("(Empty)");
const QString kNoHistoryCaption = QStringLiteral("(No history)");
const QString kEditQuickTablesCaption = QStringLiteral("Edit Quick Tables...");

const QString kWrappingStyleCaption = QStringLiteral("Wrapping style");
const QString kClearHistoryCaption = QStringLiteral("Cl&ear Clipboard History");
// Date and time items get this number plus the format's index as their command, so index 3 becomes
// 4263.
constexpr TCommandId kFirstDateFormatCommand = 4260;

void AddDisabled(QMenu &menu, const QString &caption)
{
    menu.addAction(caption)->setEnabled(false);
}

// The recent files at the top of the menu; a click inserts the file.
void InsertRecentFiles(QMenu &menu, const std::vector<WideString> &files,
                       const TDropDownSources &sources)
{
    // Remembers the first original item before anything is added. Inserting each file in front of
    // it keeps the files in their given order above the menu's own items; in an empty menu it is
    // null and Qt appends instead.
    QAction *before = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    for (const WideString &path : files) {
        auto *item = new QAction(MenuFileCaption(sources.recent, path), &menu);
        SetOwnClickHandler(*item);
        // The handler holds copies of the callback and the path, because the click comes after
        // this function has returned and must not depend on its arguments.
        QObject::connect(item, &QAction::triggered, [insert = sources.insertFile, path] {
            if (insert)
                insert(path);
        });
        menu.insertAction(before, item);
    }
    // The separator is added only when there are files above it and original items below it.
    if (!files.empty() && before != nullptr)
        menu.insertSeparator(before);
}

// After the paste options: one item per history entry, then the command emptying it.
void AddClipboardHistory(QMenu &menu, const TDropDownSources &sources)
{
    // With no history, the separators and the clearing command are left out as well.
    if (sources.clipboardHistory.empty())
        return;
    menu.addSeparator();
    for (size_t i = 0; i < sources.clipboardHistory.size(); ++i) {
        // Qt reads a single ampersand in a caption as a shortcut mark, so those in the clipboard
        // text are escaped to show as typed.
        QAction *item = menu.addAction(EscapeAmpersands(sources.clipboardHistory[i]));
        SetOwnClickHandler(*item);
        // The entry is identified by its position when the menu was filled, so the history must
        // keep its order until the click.
        QObject::connect(item, &QAction::triggered, [paste = sources.pasteHistoryItem, i] {
            if (paste)
                paste(static_cast<int>(i));
        });
    }
    menu.addSeparator();
    menu.addAction(kClearHistoryCaption)->setData(kCmdEmptyClipboardHistory);
}

void FillDateFormats(QMenu &menu, bool time)
{
    TDoc *doc = GetCommandTargetDoc();
    // Without a document there is no caret language to format for; the menu stays empty and
    // FillDropDownMenu adds the placeholder.
    if (doc == nullptr)
        return;
    for (const TDateFormatItem &format :
         DateFormatItems(time, GetCaretLanguage(*doc), CurrentDateTime())) {
        QAction *item = menu.addAction(EscapeAmpersands(QString::fromStdU16String(format.Caption)));
        item->setData(format.Command);
        item->setCheckable(true);
        item->setChecked(format.Checked);
    }
}

void FillQuickTables(QMenu &menu, const TDropDownSources &sources)
{
    const std::vector<WideString> templates = QuickTableTemplates(sources.quickTablesFolder);
    // With no templates the menu holds just the disabled placeholder, without the editing command
    // at its end.
    if (templates.empty()) {
        AddDisabled(menu, kEmptyCaption);
        return;
    }
    for (const WideString &path : templates) {
        QAction *item =
            AddPictureItem(menu, QFileInfo(QString::fromStdU16String(path)).completeBaseName(),
                           sources.quickTablePreview ? sources.quickTablePreview(path) : QImage());
        SetOwnClickHandler(*item);
        QObject::connect(item, &QAction::triggered,
                         [path, insert = sources.insertClip] { CallHook(insert, path); });
    }
    QAction *edit = menu.addAction(kEditQuickTablesCaption);
    edit->setData(kCmdEditQuickTables);
    // font() returns a copy, so the bold version has to be set back on the item.
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
}

} // namespace

void RegisterDropDownMenus()
{
    RegisterMenuTexts(DropDownMenuTexts());
}

std::string DropDownMenuName(TCommandId command)
{
    for (const NamedDropDown &d : kNamedDropDowns)
        if (d.command == command)
            return d.menu;
    return {};
}

// The order of the branches matters. The commands with a special filler come first, then the
// picture grids, whose filler tells by its result whether it handled the command. What remains
// loads a named menu, if there is one, and may add to it.
void FillDropDownMenu(QMenu &menu, TCommandId command, const TDropDownSources &sources)
{
    menu.clear();
    if (command == kCmdInsertTable) {
        FillQuickTables(menu, sources);
    } else if (command == kCmdInsertCurrentDate || command == kCmdInsertCurrentTime) {
        FillDateFormats(menu, command == kCmdInsertCurrentTime);
    } else if (command == kCmdFormatBrush) {
        // The language button is kept out of this test because its named menu has to be loaded
        // first; the same filler is then called for it further down.
        FillFormatPaletteMenu(menu);
    } else if (command != kCmdLanguageButton && FillTileDropDown(menu, command)) {
        // a grid of pictures
    } else if (command != kCmdInsertFile || !sources.insertedFiles.empty()) {
        // A command without a named menu gives an empty name; nothing is loaded, but the additions
        // below can still apply.
        if (const std::string name = DropDownMenuName(command); !name.empty())
            LoadLocalizedMenu(menu, name);
        if (command == kCmdOpenDocument)
            RebuildMenuList(menu, kCmdRecentListStart, kCmdRecentListEnd,
                            [&sources](QMenu &parent, int index) {
                                BuildRecentDocumentsMenu(parent, index, sources.recent);
                            });
        else if (command == kCmdInsertPicture)
            InsertRecentFiles(menu, sources.insertedPictures, sources);
        else if (command == kCmdInsertFile)
            InsertRecentFiles(menu, sources.insertedFiles, sources);
        else if (command == kCmdPaste)
            AddClipboardHistory(menu, sources);
        else if (command == kCmdLanguageButton)
            FillTileDropDown(menu, command);
        else if (command == kCmdPictureLayout && !menu.actions().isEmpty())
            menu.insertSection(menu.actions().first(), kWrappingStyleCaption);
    }
    // Binding and updating come after all the filling, so that the items added above are covered
    // too.
    BindMenuToCommands(&menu);
    UpdateCommandMenu(menu, false);
    // QMenu counts only visible items here, so a menu whose items are all hidden also gets the
    // placeholder. The test must follow the update, and the placeholder, added last, stays
    // disabled.
    if (menu.isEmpty())
        AddDisabled(menu, command == kCmdInsertFile ? kNoHistoryCaption : kEmptyCaption);
}

void InsertRecentFile(const WideString &path)
{
    // With no target document the call does nothing.
    if (TDoc *doc = GetCommandTargetDoc())
        PasteFromFile(*doc, path, dfDetect);
}

std::vector<TDateFormatItem> DateFormatItems(bool time, int32_t language, double now)
{
    TOptionsHolder &options = GetOptionsHolder();
    const TLangDateTimeFormatInfo &formats =
        options.DateTime.ForLanguage(language, options.Environment.userLanguage);
    // The index of the current format for dates or times; the item with the same index is the one
    // shown checked.
    const int32_t current = time ? formats.TimeIndex() : formats.DateIndex();
    std::vector<TDateFormatItem> items;
    for (const auto &[picture, index] :
         formats.GetFormats(time ? TLangDateTimeFormatInfo::kTimeFormats
                                 : TLangDateTimeFormatInfo::kDateFormats)) {
        // The caption is the given moment written in the format itself, so the user picks from
        // finished dates or times and not from patterns.
        items.push_back({RenderDateTime(now, picture, language, 0, false),
                         kFirstDateFormatCommand + index, index == current});
    }
    return items;
}

std::vector<WideString> QuickTableTemplates(const WideString &folder)
{
    std::vector<WideString> templates;
    // An empty folder name means there are no templates, and no search is started.
    if (folder.empty())
        return templates;
    for (const char16_t *mask : {u"*.rtf", u"*.doc", u"*.docx"})
        FindFilesInTree(folder, mask, templates, false);
    // A file found under more than one mask would appear twice. unique() removes only equal
    // neighbours, so the sort has to come first; it also puts the menu in order of full path.
    std::sort(templates.begin(), templates.end());
    templates.erase(std::unique(templates.begin(), templates.end()), templates.end());
    return templates;
}

QM_OPTIONAL_SLOT(DropDownSourceProvider, DropDownSourcesSlot, "drop-down sources", noSources)
