/*
 * Builds the spelling menu from its description and shows it at the word's line. Items known only
 * at run time are inserted before marker commands found in the loaded menu; they have 0 as data
 * and run their own click handlers. Binding to the command manager follows once they are in place.
 * Showing adds the further menu parts, then measures the finished menu to choose its position.
 */
#include "app/commands/tools/SpellingMenuView.h"

#include "app/commands/tools/SpellingMenuCommands.h"
#include "app/core/ActivityClock.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/menus/ContextMenuShow.h"
#include "app/shell/menus/MenuBinding.h"
#include "docwindow/SpellingMenu.h"
#include "forms/MenuBuilder.h"
#include "foundation/languages/TLangManager.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <functional>

namespace {

// Qt takes a single & in a menu text as the mark of the shortcut letter, so "R&D" has to be passed
// as "R&&D".
QString MenuText(const WideString &text)
{
    return QString::fromStdU16String(text).replace(u'&', QStringLiteral("&&"));
}

// The menu that holds the item of the command, and the item; nullptr when absent.
QMenu *MenuHolding(QMenu &menu, int32_t command, QAction *&item)
{
    // Searches submenus too and returns the menu that directly holds the item, since insertAction
    // places an action before one of that same menu. The item is written only when found.
    for (QAction *action : menu.actions()) {
        if (MenuItemCommand(*action) == command) {
            item = action;
            return &menu;
        }
        if (QMenu *submenu = action->menu())
            if (QMenu *holder = MenuHolding(*submenu, command, item))
                return holder;
    }
    return nullptr;
}

// A run-time item before the command's item, running its own click.
void InsertBefore(QMenu &menu, int32_t command, const QString &caption,
                  const std::function<void()> &click, bool checked = false)
{
    QAction *mark = nullptr;
    QMenu *holder = MenuHolding(menu, command, mark);
    if (holder == nullptr)
        return;
    // The holder is the parent and deletes the item with itself.
    auto *item = new QAction(caption, holder);
    item->setData(0);
    if (checked) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    SetOwnClickHandler(*item);
    QObject::connect(item, &QAction::triggered, [click] { click(); });
    // The marker stays behind the new item, so repeated calls keep their order: A and then B give
    // A, B, marker.
    holder->insertAction(mark, item);
}

// With more than one user dictionary, 816 and 817 open a list of them.
void AddDictionaryChoices(QMenu &menu, const SpellingMenuContent &content)
{
    for (const int32_t command : {kCmdAddToSpellcheckDictionary, kCmdEditSpellcheckDictionary}) {
        QAction *item = FindMenuItemByCommand(menu, command);
        if (item == nullptr)
            continue;
        // With one dictionary the command runs directly, and editing gets dots because it opens an
        // editor.
        if (content.Dictionaries.size() == 1 && command == kCmdEditSpellcheckDictionary)
            item->setText(item->text() + QStringLiteral("..."));
        if (content.Dictionaries.size() < 2)
            continue;
        auto *list = new QMenu(item->text(), &menu);
        for (size_t i = 0; i < content.Dictionaries.size(); ++i) {
            QAction *choice = list->addAction(MenuText(content.Dictionaries[i]));
            choice->setData(0);
            SetOwnClickHandler(*choice);
            // Command and index are captured by value, as both loop variables are gone when the
            // click comes.
            QObject::connect(choice, &QAction::triggered,
                             [command, i] { RunSpellingDictionaryCommand(command, i); });
        }
        // The item now opens the list, so its command id is taken away and the choices run the
        // command instead.
        item->setData(0);
        item->setMenu(list);
    }
}

} // namespace

void BuildSpellingMenu(QMenu &menu, const SpellingMenuContent &content)
{
    LoadLocalizedMenu(menu, content.Description);
    const QString language = MenuText(GetLanguageName(content.Language));
    if (QAction *download = FindMenuItemByCommand(menu, kCmdDownloadSpellchecker)) {
        // Either caption may hold %s, which the language name replaces. The name already has its &
        // doubled, like the one in the fixed text.
        const QString caption = IsCommandEnabled(kCmdDownloadSpellchecker)
                                    ? QStringLiteral("Download && install spellchecker for \"%s\"")
                                    : download->text();
        download->setText(QString(caption).replace(QStringLiteral("%s"), language));
    }
    // A doubled word is deleted, not respelt, so it gets no suggestions. Otherwise a suggestion
    // goes in twice: once to replace the word, once to become an AutoCorrect entry.
    if (!content.Doubled) {
        for (const WideString &suggestion : content.Suggestions) {
            InsertBefore(menu, kCmdSpellingSuggestionsEnd, MenuText(suggestion),
                         [suggestion] { ReplaceSpellingMenuWord(suggestion); });
            InsertBefore(menu, kCmdAutoCorrectSuggestionsEnd, MenuText(suggestion),
                         [suggestion] { AddSpellingMenuAutoCorrect(suggestion); });
        }
    }
    for (const int32_t lcid : content.Languages)
        InsertBefore(
            menu, kCmdSpellingLanguagesEnd, MenuText(GetLanguageName(lcid)),
            [lcid] { SetSpellingMenuLanguage(lcid); }, lcid == content.Language);
    AddDictionaryChoices(menu, content);
    BindMenuToCommands(&menu);
}

void ShowSpellingMenuView(const SpellingMenuContent &content, TPoint lineTop, int32_t lineBottom)
{
    if (GetMainForm() == nullptr || content.Description == nullptr)
        return;
    QMenu menu(GetMainForm());
    BuildSpellingMenu(menu, content);
    ComposeContextMenuInto(menu, content.Parts);
    // Hidden before the height is measured, so that the position fits the menu as shown.
    if (QAction *clear = FindMenuItemByCommand(menu, kCmdClearIgnoredWords))
        clear->setVisible(SpellingMenuHasIgnoredWords());
    NoteActivity();
    const QScreen *screen = QGuiApplication::screenAt(QPoint(lineTop.x, lineTop.y));
    // With no screen at the point, the limit lies one below the menu's end, so it has room under
    // the line: bottom 300 and height 200 give 501.
    const int32_t screenBottom = screen != nullptr ? screen->availableGeometry().bottom()
                                                   : lineBottom + menu.sizeHint().height() + 1;
    const int32_t top =
        SpellingMenuTop(lineTop.y, lineBottom, menu.sizeHint().height(), screenBottom);
    menu.exec(QPoint(lineTop.x, top));
}
