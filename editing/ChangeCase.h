#pragma once
// ocChangeCase: the characters of the selection (or of the word, or for sentence case the
// sentence, at a bare caret) rewritten in place in one of six ways: keyed again in another
// keyboard layout, upper, lower or inverted case, sentence or heading case. Only text
// units change, so formats, fields and paragraph marks stay; one undo restores the text.
#include "document/TTextPos.h"
#include "editing/CaseMapping.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;
class TCompoundFragment;

// How kind ccKeyboardLayout picks its pair of layouts (indexes into the layout manager's
// list): the active layout to the one before it; the layout of the selection's language
// to the one before it, confirmed by the user; or the given pair.
enum TLayoutMode : int32_t
{
    lmToPreviousLayout = 0,
    lmAskUser = 1,
    lmGivenPair = 2
};

struct TLayoutChoice
{
    int32_t Mode = lmToPreviousLayout;
    int32_t Source = 0;
    int32_t Target = 0;
};

// Options: the selection stays selected after the change.
constexpr int32_t kChangeCaseKeepSelection = 0x2;

// What the layout conversion asks of the program. Optional: the null object reloads the
// layout manager from the desktop, shows nothing and takes the proposed pair.
class KeyboardLayoutServices
{
public:
    virtual ~KeyboardLayoutServices() = default;
    // The installed layouts are read again before every conversion.
    virtual void ReloadLayouts();
    // Fewer than two layouts: the conversion shows why it does nothing.
    virtual void ShowTooFewLayouts() {}
    // The user confirms or changes the pair; false when cancelled.
    virtual bool ChooseLayouts(int32_t & /*source*/, int32_t & /*target*/) { return true; }
};

ServiceSlot<KeyboardLayoutServices> &KeyboardLayoutServicesSlot();

// range wins over fragment; layouts: kind ccKeyboardLayout only (null: lmToPreviousLayout).
void ChangeCase(TDoc &doc, const TCompoundFragment *fragment, const TTextRange *range,
                TChangeCaseKind kind, int32_t options, const TLayoutChoice *layouts);

// Registers the handler of TChangeCaseRequest.
void RegisterChangeCaseOperation();
