#pragma once
// The rules of the style editor without its window: the edited copy of one style, the
// choices of its base and next-paragraph styles, and the checks OK makes of its name and
// hot key, asking to take a hot key from the command (or other item) that has it.
#include "document/styles/TStyle.h"
#include "document/styles/TStyleList.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class THotKeyManager;

constexpr int32_t kMaxStyleNameLength = 255;

struct TStyleChoice
{
    WideString Text;
    int32_t Index; // -1 for "(None)"
};

// The control OK sends the user back to.
enum TStyleEditControl : int
{
    seNone = 0,
    seName,
    seHotKey,
};

// What OK tells and asks the user, in the model's words; the view shows it.
struct StyleEditQuestions
{
    // Why OK cannot close: a blank, long or taken name, a reserved or taken hot key.
    std::function<void(const AnsiString &refusal)> refuse;
    // Yes or No on taking the hot key from the command (or other item) that has it; true
    // for Yes.
    std::function<bool(const AnsiString &question)> takeHotKey;
};

class StyleEditModel
{
public:
    // style: the caller's copy of list[index] (or of a new style appended to list).
    StyleEditModel(const TStyleList &list, int32_t index, TStyle &style);

    bool NameEnabled() const { return style_.BuiltInId == kUserStyleId; }
    void NameTyped(const WideString &name);
    // "(None)" and every style but this one and those based on it, sorted.
    std::vector<TStyleChoice> BaseChoices() const;
    bool BaseEnabled() const { return index_ != 0; }
    // Every style, sorted; this one under its edited name.
    std::vector<TStyleChoice> NextChoices() const;

    // OK: the first check that fails shows its message and names the control to focus;
    // seNone when the dialog may close, the hot key then stored in the style. A No to
    // taking a key from another item puts the style's previous key back in hotKey.
    TStyleEditControl CheckOk(THotKeyValue &hotKey, THotKeyManager *hotKeys,
                              const StyleEditQuestions &questions);

    TStyle &Style() { return style_; }
    int32_t Index() const { return index_; }

private:
    bool HotKeyAccepted(THotKeyValue hotKey, THotKeyManager *hotKeys,
                        const StyleEditQuestions &questions);

    const TStyleList &list_;
    int32_t index_;
    TStyle &style_;
};
