/*
 * Adjusts one menu item (caption, check mark, visibility, default mark) to the program's current
 * state. ApplyMenuItemRule tries the caption rules first and, if none applies, walks a chain of id
 * tests in which the first match decides. State comes from the command manager by id and from the
 * caller's hooks. The item's enabled flag is read here but not written, so the caller must set it
 * beforehand.
 */
#include "app/MenuItemRules.h"

#include "app/DynamicMenus.h"
#include "app/HookCall.h"
#include "app/TCommandManager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using TIdRange = std::pair<TCommandId, TCommandId>;

// Items that show the command's state as a check mark.
constexpr std::array<TIdRange, 47> kCheckedByState = {{
    {121, 121},     {290, 291},     {700, 706},   {825, 825},   {828, 828},   {861, 862},
    {865, 865},     {875, 875},     {1430, 1430}, {1500, 1506}, {1601, 1605}, {3485, 3486},
    {3670, 3672},   {3675, 3675},   {4534, 4535}, {5315, 5316}, {5801, 5803}, {6000, 6000},
    {6020, 6020},   {6070, 6072},   {6075, 6079}, {6120, 6125}, {6131, 6132}, {6141, 6141},
    {6170, 6190},   {6420, 6479},   {6500, 6500}, {6505, 6507}, {6510, 6510}, {6520, 6528},
    {7000, 7000},   {7200, 7200},   {7300, 7300}, {7340, 7340}, {8100, 8102}, {8110, 8110},
    {8120, 8120},   {8125, 8125},   {8129, 8132}, {8140, 8142}, {9320, 9322}, {15088, 15088},
    {15095, 15096}, {16100, 16100}, {5800, 5800}, {6133, 6135}, {8139, 8139},
}};

// Checked by state only in the main menu: their pop-up menus word them as hide commands.
constexpr std::array<TCommandId, 6> kCheckedInMainMenuOnly = {6060, 6065, 6080, 6081, 6100, 6140};

// Both ends of a range belong to it, and a single id is written as a range with equal ends. So
// 6171 matches {6170, 6190}, while 6130 falls between {6120, 6125} and {6131, 6132} and gives
// false. The table is not sorted (5800 stands near its end), so the search has to be linear.
bool InRanges(TCommandId id)
{
    return std::any_of(kCheckedByState.begin(), kCheckedByState.end(),
                       [id](const TIdRange &r) { return id >= r.first && id <= r.second; });
}

template <size_t N> bool OneOf(TCommandId id, const std::array<TCommandId, N> &ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Between(TCommandId id, TCommandId first, TCommandId last)
{
    return id >= first && id <= last;
}

// Adds the step's name only when the item is enabled and a name is known. "&Undo" with the name
// "Cut & Paste" becomes "&Undo Cut && Paste": the base keeps its shortcut marker, while the name's
// own ampersand is doubled to show as text.
QString UndoRedoCaption(const QString &base, const QString &name, bool enabled)
{
    if (!enabled || name.isEmpty())
        return base;
    return base + u' ' + EscapeAmpersands(name);
}

QString SideBySideCaption(const TMenuRuleHooks &hooks)
{
    if (CallHook(hooks.sideBySide))
        return QStringLiteral("Close Side by Side");
    std::vector<QString> names = CallHook(hooks.openDocumentNames);
    // Only with exactly two documents open is the partner certain, so any other count gets the
    // general wording.
    if (names.size() != 2)
        return QStringLiteral("View Side by Side With ...");
    const int active = CallHook(hooks.activeDocumentIndex);
    // With two names, active index 0 picks names[1] and any other index picks names[0].
    const QString &other = names[active == 0 ? 1 : 0];
    return QStringLiteral("View Side by Side With \"%1\"").arg(EscapeAmpersands(other));
}

// Rules that set a caption; false when the id has none.
bool ApplyCaptionRule(TCommandId id, TMenuItemState &state, const TMenuRuleHooks &hooks)
{
    switch (id) {
    case 660:
        state.caption = CallHook(hooks.portableInstallation)
                            ? QStringLiteral("Install as Non-Portable...")
                            : QStringLiteral("Install as Portable...");
        return true;
    case 3360:
        // These hooks are called directly, so both are tested first. If either is unset the
        // caption stays as it was, yet the id still counts as handled.
        if (hooks.editCommandCaption && hooks.choosePasteCommand)
            state.caption = hooks.editCommandCaption(hooks.choosePasteCommand());
        return true;
    case 3840:
        state.caption =
            UndoRedoCaption(QStringLiteral("&Undo"), CallHook(hooks.undoName), state.enabled);
        return true;
    case 3860:
        state.caption =
            UndoRedoCaption(QStringLiteral("&Redo"), CallHook(hooks.redoName), state.enabled);
        return true;
    case 6400:
        state.caption =
            CallHook(hooks.revoveZeduShown) ? QStringLiteral("&Hide") : QStringLiteral("&Show");
        return true;
    case 90400:
        state.caption = SideBySideCaption(hooks);
        return true;
    default:
        return false;
    }
}

} // namespace

// In a menu caption a single ampersand marks the shortcut letter and a doubled one shows as a
// plain ampersand, so "A&B" becomes "A&&B". Escape a text only once, as a second pass would double
// the signs again.
QString EscapeAmpersands(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

void ApplyMenuItemRule(TCommandId id, TMenuItemState &state, const TMenuRuleHooks &hooks,
                       bool inMainMenu)
{
    // An item with a caption rule gets nothing from the chain below, even when its caption was
    // left unchanged.
    if (ApplyCaptionRule(id, state, hooks))
        return;
    if (IsListPlaceholder(id)) { // never shown
        state.visible = false;
    } else if (OneOf(id, kCheckedInMainMenuOnly)) {
        // Outside the main menu the mark is cleared whatever the command's state is.
        state.checked = inMainMenu && GetCommandState(id) == 1;
    } else if (InRanges(id)) {
        // Only state 1 gives a check mark; any other value clears it.
        state.checked = GetCommandState(id) == 1;
        if (id == 5800)
            state.isDefault = true;
        if (Between(id, 6133, 6135))
            state.visible = state.enabled;
    } else if (id == 1600 || id == 5200) {
        state.isDefault = true;
    } else if (Between(id, 3381, 3384)) {
        state.visible = state.enabled;
        // At most one of these four items becomes the default: if the hook picks 3382, then 3382
        // is marked when enabled and the other three are not.
        state.isDefault = state.enabled && CallHook(hooks.choosePasteCommand) == id;
    } else if (id == 3720) {
        state.checked = CallHook(hooks.insertMode);
    } else if (Between(id, 15050, 15057) || id == 15089) {
        state.visible = state.enabled;
    } else if (id == 880 || id == 150330) {
        // Item 150330 has no state of its own here and follows command 880, so the two show and
        // hide together. The branches below likewise tie an item to another command.
        state.visible = id == 880 ? state.enabled : IsCommandEnabled(880);
    } else if (id == 150205) {
        state.visible = IsCommandEnabled(15050);
    } else if (id == 150310 || id == 150311) {
        state.visible = IsCommandEnabled(15650);
    }
}
