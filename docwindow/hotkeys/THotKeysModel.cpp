/*
 * Holds the dialog's selection and carries out its edits directly on the manager's tables.
 * Choosing a category fills commands_, and choosing a command loads its current and original keys.
 * An entry's Object is a command id or, in the font, size and colour lists, a value; negative
 * category objects mark those lists. Operations that change a table end in SelectCommand, which
 * reads the keys back and clears the pending new key. A snapshot taken before the first edit lets
 * RevertToSnapshot undo them.
 */
#include "docwindow/hotkeys/THotKeysModel.h"

#include "docwindow/hotkeys/AssignedHotKeys.h"
#include "docwindow/hotkeys/CommandCategories.h"
#include "docwindow/hotkeys/ComplexHotKeyNames.h"
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/HotKeyOwners.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "editing/CharFormatOperations.h"
#include "embedded/CommandIds.h"
#include "embedded/UITextIds.h"
#include "foundation/TMemory.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

constexpr int32_t kLastCommandCategory = 30;
// Categories 7 to 9 get no row. That leaves 28 command categories, 0 to 6 and 10 to 30, so the row
// for all commands has index 28 and the four lists follow it.
constexpr int32_t kFirstCustomCategory = 7;
constexpr int32_t kLastCustomCategory = 9;
constexpr int32_t kComplexListCount = 4;
// Ids from here carry a data value; the dialog leaves them out.
constexpr int32_t kFirstParamCommandId = 200000;

// Catalogue names can contain carriage returns as line breaks; a list row needs them on one line.
AnsiString CategoryName(int32_t textId)
{
    AnsiString name = GetUIText(textId);
    std::replace(name.begin(), name.end(), '\r', ' ');
    return name;
}

// No keys still give one text, so the view has a row with no key behind it. SelectAssigned rejects
// that row by checking against current_.
std::vector<AnsiString> KeyTexts(const THotKeyList &keys)
{
    if (keys.empty())
        return {GetUIText(kTextNone195)};
    std::vector<AnsiString> texts;
    for (THotKeyValue key : keys)
        texts.push_back(HotKeyToText(key));
    return texts;
}

THotKeysSnapshot TakeSnapshot(const THotKeyManager &m)
{
    THotKeysSnapshot snapshot;
    // The snapshot has a buffer of its own, because the dialog goes on editing the manager's.
    snapshot.Overrides = std::make_unique<TMemory>();
    snapshot.Overrides->Assign(*m.Overrides);
    snapshot.ComplexHotKeys = m.ComplexHotKeys;
    snapshot.SymbolHotKeys = m.SymbolHotKeys;
    // Without targets no palette keys are recorded, and RevertToSnapshot then has none to put
    // back.
    if (THotKeyTargets *palette = m.Targets())
        for (int32_t i = 0; i < palette->FormatPaletteItemCount(); ++i)
            snapshot.PaletteKeys.push_back(palette->FormatPaletteItemKey(i));
    return snapshot;
}

std::vector<uint32_t> ColorItems()
{
    const std::vector<uint32_t> &palette = GetOptionsHolder().ColorScheme.Palette;
    return palette.empty() ? DefaultColorPalette() : palette;
}

} // namespace

bool IsSystemWideHotKeyCommand(int32_t id)
{
    return id == kCmdShowNextMisspelling;
}

THotKeysModel::THotKeysModel(THotKeyManager &manager)
    : m_(manager), snapshot_(TakeSnapshot(manager))
{
    // The snapshot is already taken in the initializer list. The categories must exist before
    // SelectCategory, which ignores an index outside them.
    FillCategories();
    SelectCategory(0);
}

THotKeysModel::~THotKeysModel() = default;

void THotKeysModel::FillCategories()
{
    // The category names follow one another in category order.
    for (int32_t category = 0; category <= kLastCommandCategory; ++category)
        if (category < kFirstCustomCategory || category > kLastCustomCategory)
            categories_.push_back({CategoryName(kTextFile + category), category});
    allCommandsIndex_ = static_cast<int32_t>(categories_.size());
    categories_.push_back({CategoryName(kTextAllCommands), kAllCommandsCategory});
    // "Fonts" .. "Highlight Colors", one name per list.
    for (int32_t list = 0; list < kComplexListCount; ++list)
        categories_.push_back({CategoryName(kTextFonts + list), -list - 1});
}

void THotKeysModel::FillCommands(int32_t object)
{
    commands_.clear();
    if (object >= 0) {
        std::vector<TCommandItem> list;
        // A single category is one bit of the set: category 10 gives 1 << 10 = 1024. The highest,
        // 30, still fits in 32 bits.
        const uint32_t set = object == kAllCommandsCategory ? kAllCommandCategories : 1u << object;
        AddCategoryCommands(list, set, [this](int32_t id) { return m_.CommandName(id); });
        for (const TCommandItem &item : list)
            if (item.Id < kFirstParamCommandId)
                commands_.push_back({item.Name, item.Id});
        // Only the combined list is sorted; a single category keeps the order in which
        // AddCategoryCommands supplies it. The stable sort keeps equal names in that order too.
        if (object == kAllCommandsCategory)
            std::stable_sort(commands_.begin(), commands_.end(),
                             [](const THotKeysItem &a, const THotKeysItem &b) {
                                 return TextLessIgnoringCase(a.Text, b.Text);
                             });
        return;
    }
    const int32_t list = ComplexListOfCategory(object);
    if (list == kComplexFontName) {
        // Fonts are identified by their text, so their Object is a plain 0 and must not be used as
        // a key.
        for (const TFontListEntry &font : FontManager().FillFontList())
            commands_.push_back({platform::WideToUtf8(font.name), 0});
    } else if (list == kComplexFontSize) {
        // Object keeps the size in half-points, 24 for 12 pt, and that number is what the hot key
        // line stores.
        for (int32_t size : FontSizeList())
            commands_.push_back({HalfPointsText(size) + " pt", size});
    } else {
        commands_.push_back({ComplexValueText(list, static_cast<int32_t>(kAutomaticColor)),
                             static_cast<int32_t>(kAutomaticColor)});
        const std::vector<uint32_t> colors = ColorItems();
        // Automatic has the first row and palette entry 0 is left out, so 17 palette entries give
        // 17 rows. The index is unsigned and starts at 1, so an empty palette is harmless.
        for (size_t i = 1; i < colors.size(); ++i)
            commands_.push_back({ComplexValueText(list, static_cast<int32_t>(colors[i])),
                                 static_cast<int32_t>(colors[i])});
    }
}

void THotKeysModel::SelectCategory(int32_t index)
{
    // A list view reports row -1 when nothing is selected; the last valid category then stays,
    // which TargetList relies on when it indexes categories_.
    if (index < 0 || index >= static_cast<int32_t>(categories_.size()))
        return;
    categoryIndex_ = index;
    FillCommands(categories_[index].Object);
    SelectCommand(commands_.empty() ? -1 : 0);
}

int32_t THotKeysModel::TargetList() const
{
    // -1 means the target is a command; 0 and up is the number of the complex list.
    const int32_t object = categories_[categoryIndex_].Object;
    return object < 0 ? ComplexListOfCategory(object) : -1;
}

namespace {

// The parameter of a complex list line: the font name, else the value in decimal.
AnsiString TargetParam(int32_t list, const THotKeysItem &item)
{
    return list == kComplexFontName ? item.Text : std::to_string(item.Object);
}

} // namespace

AnsiString THotKeysModel::TargetName() const
{
    if (!HasTarget())
        return {};
    const THotKeysItem &item = commands_[commandIndex_];
    const int32_t list = TargetList();
    return list < 0 ? m_.CommandName(item.Object)
                    : DescribeComplexHotKey(list, TargetParam(list, item));
}

void THotKeysModel::SelectCommand(int32_t index)
{
    // An index outside the list means no target, and both key lists then stay empty.
    commandIndex_ = index >= 0 && index < static_cast<int32_t>(commands_.size()) ? index : -1;
    current_.clear();
    original_.clear();
    if (HasTarget()) {
        const THotKeysItem &item = commands_[commandIndex_];
        const int32_t list = TargetList();
        if (list < 0) {
            current_ = m_.GetKeysOfCommand(item.Object);
            original_ = m_.GetDefaultKeys(item.Object);
        } else {
            // The line number, not the key, tells whether an entry was found. A list value has at
            // most one current key here and no original ones.
            int32_t line = -1;
            const THotKeyValue key = m_.FindComplexHotKey(list, TargetParam(list, item), line);
            if (line >= 0)
                current_.push_back(key);
        }
    }
    if (current_.empty())
        assignedIndex_ = -1;
    else if (assignedIndex_ < 0 || assignedIndex_ >= static_cast<int32_t>(current_.size()))
        assignedIndex_ = 0;
    SetNewKey(0);
}

std::vector<AnsiString> THotKeysModel::CurrentKeyTexts() const
{
    return KeyTexts(current_);
}

std::vector<AnsiString> THotKeysModel::OriginalKeyTexts() const
{
    return KeyTexts(original_);
}

void THotKeysModel::SelectAssigned(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(current_.size()))
        assignedIndex_ = index;
}

void THotKeysModel::SetNewKey(THotKeyValue key)
{
    // With no target the key is forced to 0, so assignEnabled_ also implies a valid commandIndex_.
    // ConfirmClose depends on this.
    newKey_ = HasTarget() ? key : 0;
    UpdateAssignEnabled();
}

void THotKeysModel::UpdateAssignEnabled()
{
    // A command cannot be given a key it already has. For a list value the same key is accepted,
    // as storing it replaces the old line.
    assignEnabled_ =
        newKey_ != 0 && (TargetList() >= 0 ||
                         std::find(current_.begin(), current_.end(), newKey_) == current_.end());
}

bool THotKeysModel::RefuseChord(THotKeyValue key, const HotKeysQuestions &questions)
{
    // Needs a valid target, which Assign checks first. Single strokes, list values and other
    // commands pass through.
    if (HotKeySecondKey(key) == 0 || TargetList() >= 0 ||
        !IsSystemWideHotKeyCommand(commands_[commandIndex_].Object))
        return false;
    AnsiString prefixes;
    // Collects prefixes from the start of the table and stops at the first row that is not one, so
    // they have to stand at its head.
    for (size_t row = 0; row < m_.DefaultKeys.size() && m_.IsChordPrefix(m_.DefaultKeys[row]);
         ++row)
        prefixes += (prefixes.empty() ? "" : "\r") + HotKeyToText(m_.DefaultKeys[row]);
    questions.refuse(FormatUIText(kTextTheCommandCannotBeAssociatedWith, {TargetName(), prefixes}));
    return true;
}

bool THotKeysModel::TakeKeyFromOwner(THotKeyValue key, const HotKeysQuestions &questions)
{
    // The question names the key, its present owner and the new target. Assign stores the key only
    // when this returns true.
    return TakeHotKeyFromOwner(m_, key, [&](const AnsiString &owner) {
        return questions.confirm(FormatUIText(kTextTheHotKeyIsAlreadyAssigned,
                                              {HotKeyToText(key), owner, TargetName()}));
    });
}

void THotKeysModel::DeleteComplexLine()
{
    const int32_t list = TargetList();
    int32_t line = -1;
    // Valid for list targets only, since TargetList() is used as an index. With no matching line
    // nothing is erased.
    m_.FindComplexHotKey(list, TargetParam(list, commands_[commandIndex_]), line);
    if (line >= 0)
        m_.ComplexHotKeys[list].erase(m_.ComplexHotKeys[list].begin() + line);
}

void THotKeysModel::StoreNewHotKey(THotKeyValue key)
{
    const int32_t list = TargetList();
    const THotKeysItem &item = commands_[commandIndex_];
    if (list < 0) {
        m_.AddKey(item.Object, key);
        return;
    }
    // A command collects several keys, but a list value has one line, so the old line goes before
    // the new one is written.
    DeleteComplexLine();
    m_.SetComplexHotKey(list, TargetParam(list, item), key);
}

void THotKeysModel::Assign(const HotKeysQuestions &questions)
{
    // Copied first, because SelectCommand at the end resets newKey_.
    const THotKeyValue key = newKey_;
    if (!HasTarget() || key == 0 || RefuseChord(key, questions))
        return;
    // Tested before ownership, so the user is not asked to take over a key that would then be
    // refused.
    if (IsReservedHotKey(key))
        questions.refuse(FormatUIText(kTextTheHotKeyIsReservedPlease, {HotKeyToText(key)}));
    else if (TakeKeyFromOwner(key, questions))
        StoreNewHotKey(key);
    SelectCommand(commandIndex_);
}

void THotKeysModel::Remove()
{
    if (!HasTarget() || current_.empty())
        return;
    if (TargetList() >= 0) {
        // A list value has no original key, so restoring it deletes its line, which is the same as
        // removing its key.
        RestoreOriginal();
        return;
    }
    // assignedIndex_ is valid here, because SelectCommand keeps it within a non-empty current_.
    m_.RemoveKey(commands_[commandIndex_].Object, current_[assignedIndex_]);
    SelectCommand(commandIndex_);
}

void THotKeysModel::RestoreOriginal()
{
    if (!HasTarget())
        return;
    if (TargetList() >= 0) {
        DeleteComplexLine();
    } else {
        const int32_t id = commands_[commandIndex_].Object;
        // Another command may have been given one of these keys meanwhile. It loses the key first,
        // so that dropping the override does not leave two commands with the same one.
        for (auto key = original_.rbegin(); key != original_.rend(); ++key)
            if (const int32_t owner = m_.CommandOfKey(*key); owner >= 0 && owner != id)
                m_.RemoveKey(owner, *key);
        m_.RemoveOverride(id);
    }
    SelectCommand(commandIndex_);
}

void THotKeysModel::RestoreAll(const HotKeysQuestions &questions)
{
    if (!questions.confirm(GetUIText(kTextDoYouWantToRestoreThe)))
        return;
    m_.ResetOverrides();
    // The lists themselves stay, only their lines go, since the settings code and the targets
    // index them by number. Symbol lines and palette keys are not cleared here.
    for (TTextLines &lines : m_.ComplexHotKeys)
        lines.clear();
    SelectCommand(commandIndex_);
}

bool THotKeysModel::ConfirmClose(bool okPressed, const HotKeysQuestions &questions)
{
    // Asks only when a key was recorded that could still be assigned; cancelling never asks.
    if (!okPressed || !assignEnabled_)
        return true;
    return questions.confirm(FormatUIText(kTextAreYouSureThatYouWantToClose,
                                          {HotKeyToText(newKey_), commands_[commandIndex_].Text}));
}

void THotKeysModel::RevertToSnapshot()
{
    m_.Overrides->Assign(*snapshot_.Overrides);
    m_.ComplexHotKeys = snapshot_.ComplexHotKeys;
    m_.SymbolHotKeys = snapshot_.SymbolHotKeys;
    // Keys go back by position, so the palette's items must be in the same order as when the
    // snapshot was taken.
    if (THotKeyTargets *palette = m_.Targets())
        for (size_t i = 0; i < snapshot_.PaletteKeys.size(); ++i)
            palette->SetFormatPaletteItemKey(static_cast<int32_t>(i), snapshot_.PaletteKeys[i]);
    // current_ still holds keys from before the tables were put back, so the target is loaded
    // again.
    if (HasTarget())
        SelectCommand(commandIndex_);
}
