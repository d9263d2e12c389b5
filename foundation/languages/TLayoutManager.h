#pragma once
// The keyboard layouts of the desktop, by their xkb names, and the one in use; converts a
// character typed in one layout into what the same key types in another.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TLayoutManager
{
public:
    // The layouts of the X server, else the layout of the input locale.
    void Refresh();
    // The layouts and the index of the one in use (0 when out of range).
    void SetLayouts(std::vector<AnsiString> names, int32_t active);

    const std::vector<AnsiString> &Layouts() const { return layouts_; }
    int32_t ActiveIndex() const { return active_; }
    // The last layout of the language; the active one when none is.
    int32_t FindByLanguage(int32_t lcid) const;
    // A character outside the basic plane, or a layout index out of range, comes back as is.
    WideChar CharInLayout(WideChar c, int32_t source, int32_t target) const;
    // The Windows language of the active layout; 0 without layouts.
    int32_t ActiveLanguage() const;

private:
    std::vector<AnsiString> layouts_;
    int32_t active_ = 0;
};

TLayoutManager &GetLayoutManager();

// The ANSI code page of the active keyboard layout's language.
int32_t GetKeyboardCodePage();
