/*
 * Fills a toolbar button's drop-down on request, choosing by command between table templates found
 * on disk, the format palette and a built-in menu loaded by name. One table maps menu names to
 * embedded texts and is handed over at registration; another maps commands to menu names, and the
 * fill passes just the name to the loader. Whatever the source, the menu then goes through the
 * same steps: binding, refresh and a check that it isn't empty.
 */
#include "app/ToolbarDropDowns.h"

#include "app/ProgramFormatPalette.h"

#include "app/ClipCommands.h"
#include "app/MenuBinding.h"
#include "app/MenuStreams.h"
#include "app/TCommandManager.h"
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
#include "platform/Unicode.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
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

// Insert Table and Format Brush have no row because FillDropDownMenu fills them by their own code.
// The lookup takes the first row with the command, so a second row for the same command would have
// no effect.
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
};

const QString kEmptyCaption = QStringLiteral("(Empty)");
const QString kNoHistoryCaption = QStringLiteral("(No history)");
const QString kEditQuickTablesCaption = QStringLiteral("Edit Quick Tables...");

// The disabled item still counts as content, so QMenu::isEmpty is false afterwards.
void AddDisabled(QMenu &menu, const QString &caption)
{
    menu.addAction(caption)->setEnabled(false);
}

void FillQuickTables(QMenu &menu, const WideString &folder)
{
    const std::vector<WideString> templates = QuickTableTemplates(folder);
    // Without templates the placeholder stands alone: the early return also leaves out the edit
    // item.
    if (templates.empty()) {
        AddDisabled(menu, kEmptyCaption);
        return;
    }
    for (const WideString &path : templates) {
        // Only the last extension is dropped, so "Plan.v2.docx" shows as "Plan.v2". Templates with
        // the same name in different folders get the same caption, but each keeps its own path.
        QAction *item =
            menu.addAction(QFileInfo(QString::fromStdU16String(path)).completeBaseName());
        SetOwnClickHandler(*item);
        // The path is captured by value because the templates vector is gone by the time the item
        // is clicked.
        QObject::connect(item, &QAction::triggered, [path] { InsertClipFile(path); });
    }
    QAction *edit = menu.addAction(kEditQuickTablesCaption);
    // This item gets no click handler here, only the command id as its data, which has to be set
    // before FillDropDownMenu binds the menu.
    edit->setData(kCmdEditQuickTables);
    // QAction::font returns a copy, so the bold font has to be set back on the action.
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
}

} // namespace

void RegisterDropDownMenus()
{
    RegisterMenuTexts(DropDownMenuTexts());
}

// Gives an empty string for a command without a row, which FillDropDownMenu takes as nothing to
// load.
std::string DropDownMenuName(TCommandId command)
{
    for (const NamedDropDown &d : kNamedDropDowns)
        if (d.command == command)
            return d.menu;
    return {};
}

void FillDropDownMenu(QMenu &menu, TCommandId command, const TDropDownSources &sources)
{
    // Clearing first keeps items from piling up when the same menu is filled again.
    menu.clear();
    if (command == kCmdInsertTable) {
        FillQuickTables(menu, sources.quickTablesFolder);
    } else if (command == kCmdFormatBrush) {
        FillFormatPaletteMenu(menu);
    } else if (command != kCmdInsertFile || !sources.insertedFiles.empty()) {
        // Insert File gets here only when there are inserted files. With none, its menu isn't
        // loaded at all and the check at the end adds the "(No history)" item.
        if (const std::string name = DropDownMenuName(command); !name.empty())
            LoadLocalizedMenu(menu, name);
        if (command == kCmdOpenDocument)
            RebuildMenuList(menu, kCmdRecentListStart, kCmdRecentListEnd,
                            [&sources](QMenu &parent, int index) {
                                BuildRecentDocumentsMenu(parent, index, sources.recent);
                            });
    }
    // Binding and refreshing wait until the items from all the branches are in place.
    BindMenuToCommands(&menu);
    UpdateCommandMenu(menu, false);
    // Quick tables never need this placeholder, as FillQuickTables has already added its own.
    if (menu.isEmpty())
        AddDisabled(menu, command == kCmdInsertFile ? kNoHistoryCaption : kEmptyCaption);
}

std::vector<WideString> QuickTableTemplates(const WideString &folder)
{
    std::vector<WideString> templates;
    // With no folder there is nothing to search, and the menu ends up showing "(Empty)".
    if (folder.empty())
        return templates;
    // The three searches collect into one vector, so a file matched by two masks would be in it
    // twice.
    for (const char16_t *mask : {u"*.rtf", u"*.doc", u"*.docx"})
        FindFilesInTree(folder, mask, templates, false);
    // Sorting whole paths keeps the files of a folder near each other and puts capitals before
    // small letters, "B.doc" before "a.doc". It also has to come before std::unique, which drops
    // only neighbouring duplicates: a.doc, b.docx, b.docx becomes a.doc, b.docx.
    std::sort(templates.begin(), templates.end());
    templates.erase(std::unique(templates.begin(), templates.end()), templates.end());
    return templates;
}
