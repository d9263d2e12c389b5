/*
 * Tells whether a class name is in a fixed list, once registration has run. RegisterFormClasses
 * only sets a flag, and until it is set IsFormClassRegistered refuses every name, listed or not.
 */
#include "forms/FormClasses.h"

#include <algorithm>
#include <array>

namespace {

// The size is written out and must be raised with each added name, or the array does not compile.
// If it were larger than the list, the spare entries would be empty views and an empty name would
// match. The names are not in strict alphabetical order (TRuler follows TSpeedButton), so a binary
// search could miss some.
constexpr std::array<std::string_view, 33> kFormClasses = {"TAdvComboBox",   "TBevel",
                                                           "TButton",        "TCharMap",
                                                           "TCheckBox",      "TCheckListBox",
                                                           "TColorDialog",   "TColorPalComboBox",
                                                           "TColorPal",      "TDirectoryListBox",
                                                           "TDriveComboBox", "TExSaveDialog",
                                                           "TGroupBox",      "TGUIColorPalComboBox",
                                                           "THotKey",        "TImage",
                                                           "TLabel",         "TMemo",
                                                           "TMenuItem",      "TPageControl",
                                                           "TPaintBox",      "TPanel",
                                                           "TPopupMenu",     "TProgressBar",
                                                           "TRadioButton",   "TSaveDialog",
                                                           "TScrollBox",     "TSpeedButton",
                                                           "TRuler",         "TScrollBar",
                                                           "TTabSheet",      "TTrackBar",
                                                           "TUpDownEdit"};

// Nothing here sets it back to false, so registering twice is the same as registering once.
bool registered = false;

} // namespace

void RegisterFormClasses()
{
    registered = true;
}

bool FormClassesRegistered()
{
    return registered;
}

// The comparison is exact, including the case of the letters.
bool IsFormClassRegistered(std::string_view className)
{
    return registered &&
           std::find(kFormClasses.begin(), kFormClasses.end(), className) != kFormClasses.end();
}
