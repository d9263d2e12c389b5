#pragma once
// The drop-down menus of the toolbar's split and menu buttons, filled just before they
// open: most show a menu of the program's own by name, some insert a run-time list, and
// the quick tables list the table templates of the clip library.
#include "app/shell/menus/DynamicMenus.h"
#include "platform/ServiceSlot.h"

#include <functional>
#include <string>
#include <vector>

class QImage;
class QMenu;

// The built-in drop-down menus; registered with the other built-in menus at start-up.
void RegisterDropDownMenus();

// The menu a command's drop-down shows; empty when it shows none of them.
std::string DropDownMenuName(TCommandId command);

struct TDropDownSources
{
    TDynamicMenuServices recent;              // the recent documents of the Open button
    std::vector<WideString> insertedFiles;    // newest first
    WideString quickTablesFolder;             // "Tables" in the clip library
    std::vector<WideString> insertedPictures; // newest first
    std::vector<QString> clipboardHistory;    // the items' captions, newest first
    std::function<void(int index)> pasteHistoryItem;
    std::function<void(const WideString &path)> insertFile;          // a picture or a document
    std::function<QImage(const WideString &path)> quickTablePreview; // none: names only
    std::function<void(const WideString &path)> insertClip;          // a quick table clicked
};

// Where drop-down menus find their run-time lists: the main window. Optional: the null
// object has no lists.
class DropDownSourceProvider
{
public:
    virtual ~DropDownSourceProvider() = default;
    virtual TDropDownSources Sources() { return {}; }
};
ServiceSlot<DropDownSourceProvider> &DropDownSourcesSlot();

// An item of the date (3540) or time (3560) drop-down: now in one of the language's
// formats, run as 4260 + the format's number.
struct TDateFormatItem
{
    WideString Caption;
    TCommandId Command = 0;
    bool Checked = false; // the language's current date or time format
};
std::vector<TDateFormatItem> DateFormatItems(bool time, int32_t language, double now);

// Clears the menu and fills it for the command, bound to the commands and refreshed. A
// drop-down left empty shows a disabled "(Empty)", or "(No history)" for Insert File.
void FillDropDownMenu(QMenu &menu, TCommandId command, const TDropDownSources &sources);

// A recent picture or inserted file pasted into the command target document.
void InsertRecentFile(const WideString &path);

// The table templates ("*.rtf", "*.doc", "*.docx") in the folder's tree, sorted.
std::vector<WideString> QuickTableTemplates(const WideString &folder);
