/*
 * Holds the desktop's keyboard layouts with the index of the active one, and answers language,
 * character and code-page questions from them. Refresh fills the shared manager through
 * SetLayouts; until then the list is empty and the active language is 0.
 */
#include "foundation/languages/TLayoutManager.h"

#include "foundation/languages/LanguageCodePages.h"
#include "platform/keyboard/KeyboardLayouts.h"

void TLayoutManager::Refresh()
{
    if (std::optional<platform::KeyboardLayoutList> server = platform::ServerKeyboardLayouts())
        SetLayouts(std::move(server->names), server->active);
    else
        SetLayouts({platform::LocaleKeyboardLayout()}, 0);
}

void TLayoutManager::SetLayouts(std::vector<AnsiString> names, int32_t active)
{
    layouts_ = std::move(names);
    // Keeps active_ a valid index whenever there are layouts, so ActiveLanguage needs to test only
    // for an empty list.
    active_ = active >= 0 && active < static_cast<int32_t>(layouts_.size()) ? active : 0;
}

int32_t TLayoutManager::FindByLanguage(int32_t lcid) const
{
    // Searches backwards: if layouts 0 and 2 share the language, 2 is returned.
    for (size_t i = layouts_.size(); i > 0; --i)
        if (platform::LanguageOfKeyboardLayout(layouts_[i - 1]) == lcid)
            return static_cast<int32_t>(i - 1);
    return active_;
}

WideChar TLayoutManager::CharInLayout(WideChar c, int32_t source, int32_t target) const
{
    const auto count = static_cast<int32_t>(layouts_.size());
    if (source < 0 || source >= count || target < 0 || target >= count)
        return c;
    const char32_t converted = platform::CharInLayout(c, layouts_[source], layouts_[target]);
    // A WideChar holds 16 bits, so a larger result would be cut to a different character.
    return converted > 0xFFFF ? c : static_cast<WideChar>(converted);
}

int32_t TLayoutManager::ActiveLanguage() const
{
    return layouts_.empty() ? 0 : platform::LanguageOfKeyboardLayout(layouts_[active_]);
}

TLayoutManager &GetLayoutManager()
{
    static TLayoutManager manager;
    return manager;
}

int32_t GetKeyboardCodePage()
{
    return AnsiCodePageOfLanguage(GetLayoutManager().ActiveLanguage());
}
