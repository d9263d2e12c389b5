#pragma once
// The spelling context menu: a right click on a word the spell checker flags (or on text
// of a language without a spell checker) opens it instead of the ordinary menu. What it
// offers is decided here, as plain data; the command system shows it (a menu description
// by the kind of problem, the suggestions, the user dictionaries, the recent languages,
// then the clipboard and object menus) and its commands act on the word recorded here.
// It opens below the word's line, or above it when it does not fit, never covering the
// line.
#include "document/SpellingHooks.h"
#include "docwindow/ContextMenuGroups.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TDocForm;
class TDoc;
class TSpellcheckManager;
struct THitTestInfo;

// The recent languages the Language submenu lists at most (the word's own comes on top).
constexpr size_t kSpellingMenuLanguages = 6;

struct SpellingMenuContent
{
    const char *Description = nullptr; // the menu resource
    int32_t DocSerial = 0;
    TSpellRun Word;
    WideString Text; // the word (of a doubled word, the word once)
    int32_t Language = 0;
    bool Doubled = false;
    bool NoChecker = false;
    std::vector<WideString> Suggestions;  // none for a doubled word
    std::vector<WideString> Dictionaries; // the user dictionaries' file names, bare
    std::vector<int32_t> Languages;       // the Language submenu's
    // The clipboard group when text is selected, then the menus of the objects there.
    std::vector<ContextMenuPart> Parts;

    // What Ignore All and Add to Dictionary take: the word, or a doubled word twice.
    WideString Entry() const;
};

// Whether the spelling menu applies at the selection, and what it holds: not with more
// than one range selected or a range across paragraphs, not unless checking as you type
// and underlining are both on; the word at the selection's end (at pos without one) must
// be misspelled or of a language without a spell checker, not neutral, and be the
// selected range when there is one. onHeading: the position lies on a heading.
std::optional<SpellingMenuContent> SpellingMenuAt(TDoc &doc, TSpellcheckManager &manager,
                                                  const TTextPos &pos, bool onHeading = false);

// The word the spelling menu was last opened on; its commands act on it.
const SpellingMenuContent &LastSpellingMenu();
void SetLastSpellingMenu(SpellingMenuContent content);

// The screen y of the menu's top: just below the word's line, or just above it when a menu
// of that height would pass the screen's bottom there.
int32_t SpellingMenuTop(int32_t lineTop, int32_t lineBottom, int32_t menuHeight,
                        int32_t screenBottom);

// Whether the menu applied (and was shown) for a right click at client (x, y), which the
// hit test info describes.
bool ShowSpellingMenuAt(TDocForm &form, TDoc &doc, const THitTestInfo &info, int32_t x, int32_t y);
// The same for the word at the caret (the next problem, found and selected); placed at
// the caret.
bool ShowSpellingMenuAtCaret(TDocForm &form, TDoc &doc);
