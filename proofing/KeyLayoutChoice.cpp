/*
 * Two indexes into one list of names, where the side chosen last wins and the other gives way. The
 * names keep the order of the manager's layouts, so an index here is also an index there.
 */
#include "proofing/KeyLayoutChoice.h"

#include "foundation/languages/TLangManager.h"
#include "foundation/languages/TLayoutManager.h"
#include "platform/keyboard/KeyboardLayouts.h"

KeyLayoutChoiceModel::KeyLayoutChoiceModel(std::vector<WideString> names, int32_t source,
                                           int32_t destination)
    : names_(std::move(names)), source_(source), destination_(destination)
{
}

std::vector<WideString> KeyLayoutChoiceModel::LayoutNames(const TLayoutManager &layouts)
{
    std::vector<WideString> names;
    for (const AnsiString &layout : layouts.Layouts()) {
        const int32_t language = platform::LanguageOfKeyboardLayout(layout);
        // A layout of no known language still gets an entry, its own identifier, so the indexes
        // stay in step.
        names.push_back(language != 0 ? GetLanguageName(language)
                                      : WideString(layout.begin(), layout.end()));
    }
    return names;
}

int32_t KeyLayoutChoiceModel::FirstOtherThan(int32_t index) const
{
    // The size test keeps 1 from being given as an index past a one-name list.
    return index == 0 && names_.size() > 1 ? 1 : 0;
}

void KeyLayoutChoiceModel::ChooseSource(int32_t index)
{
    source_ = index;
    if (destination_ == source_)
        destination_ = FirstOtherThan(source_);
}

void KeyLayoutChoiceModel::ChooseDestination(int32_t index)
{
    destination_ = index;
    if (source_ == destination_)
        source_ = FirstOtherThan(destination_);
}
