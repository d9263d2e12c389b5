#pragma once
// The locale of the input method, which names the language of the active keyboard layout
// where the window system tells it.
#include "platform/StringTypes.h"

namespace platform {

// The locale as a culture tag ("ru-RU"); empty when the input method names none.
AnsiString InputLocaleTag();

// Tests switch the input locale as a change of keyboard layout would; at most one at a
// time.
class ScopedInputLocaleOverride
{
public:
    explicit ScopedInputLocaleOverride(AnsiString tag);
    ~ScopedInputLocaleOverride();
    ScopedInputLocaleOverride(const ScopedInputLocaleOverride &) = delete;
    ScopedInputLocaleOverride &operator=(const ScopedInputLocaleOverride &) = delete;

    AnsiString Tag;
};

} // namespace platform
