/*
 * Edits a caller's copy of a style while the list still holds the stored one. The choices and
 * checks therefore compare the copy with the list and treat the style's own index apart. CheckOk
 * runs the name checks first, then the hot key check, and writes the key into the copy only when
 * all have passed.
 */
#include "dialogs/styles/StyleEditModel.h"

#include "docwindow/hotkeys/HotKeyOwners.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/hotkeys/THotKeyValue.h"
#include "embedded/UITextIds.h"
#include "foundation/text/TextArgs.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

constexpr const char *kNoneChoice = "(None)";
constexpr const char *kBlankValue = "This value cannot be blank.";
constexpr const char *kNameTooLong = "Style name cannot be longer than %d characters.";
constexpr const char *kNamePresent = "Style \"%s\" is already present in the style list.";
constexpr const char *kKeyOfStyle = "The \"%s\" hot key is already assigned to style \"%s\".";
constexpr const char *kReassignToStyle =
    "The \"%s\" hot key is already assigned to the \"%s\" command.\rWould you like to reassign "
    "this hot key to style \"%s\"?";

// Texts that differ only in case keep their list order.
void SortChoices(std::vector<TStyleChoice> &choices)
{
    std::stable_sort(choices.begin(), choices.end(), [](const auto &a, const auto &b) {
        return platform::CompareIgnoreCase(a.Text, b.Text) < 0;
    });
}

} // namespace

StyleEditModel::StyleEditModel(const TStyleList &list, int32_t index, TStyle &style)
    : list_(list), index_(index), style_(style)
{
}

void StyleEditModel::NameTyped(const WideString &name)
{
    style_.Name = style_.DisplayName = name;
}

std::vector<TStyleChoice> StyleEditModel::BaseChoices() const
{
    // Basing a style on one derived from it would close a loop: if B is based on A, then B is not
    // offered as a base while A is edited.
    const std::vector<int32_t> derived = list_.GetDerivedStyles(index_, true);
    std::vector<TStyleChoice> choices;
    for (int32_t i = 0; i < list_.Count(); ++i)
        if (i != index_ && std::find(derived.begin(), derived.end(), i) == derived.end())
            choices.push_back({list_[i].DisplayName, i});
    SortChoices(choices);
    // Inserted after sorting, so that it stays on top whatever the names are.
    choices.insert(choices.begin(), {platform::Utf8ToWide(kNoneChoice), -1});
    return choices;
}

std::vector<TStyleChoice> StyleEditModel::NextChoices() const
{
    std::vector<TStyleChoice> choices;
    // The list still has the old name of the edited style, so its text comes from the copy.
    for (int32_t i = 0; i < list_.Count(); ++i)
        choices.push_back({i == index_ ? style_.DisplayName : list_[i].DisplayName, i});
    SortChoices(choices);
    return choices;
}

TStyleEditControl StyleEditModel::CheckOk(THotKeyValue &hotKey, THotKeyManager *hotKeys,
                                          const StyleEditQuestions &questions)
{
    const AnsiString name = platform::WideToUtf8(style_.DisplayName);
    if (style_.DisplayName.empty()) {
        questions.refuse(kBlankValue);
        return seName;
    }
    // A name of 255 units passes, one of 256 is refused.
    if (style_.DisplayName.size() > size_t(kMaxStyleNameLength)) {
        questions.refuse(FillTextArgs(kNameTooLong, {std::to_string(kMaxStyleNameLength)}));
        return seName;
    }
    const int32_t other = list_.FindStyle(style_.DisplayName);
    // An unchanged name finds the style itself, which is no clash.
    if (other >= 0 && other != index_) {
        questions.refuse(FillTextArgs(kNamePresent, {name}));
        return seName;
    }
    // Zero means no hot key and needs no check, so a key can be removed freely.
    if (hotKey != 0 && !HotKeyAccepted(hotKey, hotKeys, questions)) {
        // Reached after a refusal as well as after a No, so the caller's value falls back to the
        // key the style had.
        hotKey = style_.HotKey;
        return seHotKey;
    }
    style_.HotKey = hotKey;
    return seNone;
}

// Tests the key against reserved keys, then other styles, then the hot key manager. Only the last
// can end in a reassignment, so the user is not asked about a key that would be refused anyway.
bool StyleEditModel::HotKeyAccepted(THotKeyValue hotKey, THotKeyManager *hotKeys,
                                    const StyleEditQuestions &questions)
{
    const AnsiString keyText = HotKeyToText(hotKey);
    if (IsReservedHotKey(hotKey)) {
        questions.refuse(FormatUIText(kTextTheHotKeyIsReservedPlease, {keyText}));
        return false;
    }
    const int32_t owner = list_.FindByHotKey(hotKey);
    // The style may keep a key that the list already records for it.
    if (owner >= 0 && owner != index_) {
        questions.refuse(
            FillTextArgs(kKeyOfStyle, {keyText, platform::WideToUtf8(list_[owner].DisplayName)}));
        return false;
    }
    // Without a manager only the reserved keys and the style list are checked.
    if (!hotKeys)
        return true;
    const AnsiString styleName = platform::WideToUtf8(style_.DisplayName);
    // The owner's name comes in through item, and the answer to the question goes back to the call
    // that takes the key away.
    return TakeHotKeyFromOwner(*hotKeys, hotKey, [&](const AnsiString &item) {
        return questions.takeHotKey(FillTextArgs(kReassignToStyle, {keyText, item, styleName}));
    });
}
