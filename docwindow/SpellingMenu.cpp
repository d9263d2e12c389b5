/*
 * Decides whether the spelling menu applies to a word, gathers its content and opens it. The right
 * click and the caret each work out the top and bottom of the word's line and then meet in one
 * helper. That helper builds the content, stores it, and passes the stored copy to the command
 * service, so the stored word is already the new one when the menu opens.
 */
#include "docwindow/SpellingMenu.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "foundation/languages/TLangManager.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"
#include "proofing/SpellConfigFile.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"

#include <algorithm>

namespace {

SpellingMenuContent &StoredMenu()
{
    // Created on first use and shared by every document, so the content carries the serial number
    // of the document it belongs to.
    static SpellingMenuContent menu;
    return menu;
}

const char *Description(const CaretWordState &state)
{
    // The order matters: a doubled word gets its own menu even when its language has no checker,
    // and suggestions are looked at last.
    if (state.Doubled)
        return "DBLDWRD";
    if (state.NoChecker)
        return "NOSPELLCHECKER";
    return state.Suggestions.empty() ? "MSPLTWRD_NOSUGG" : "MSPLTWRD";
}

std::vector<WideString> DictionaryNames(const TSpellchecker *checker)
{
    std::vector<WideString> names;
    if (checker == nullptr)
        return names;
    for (const WideString &path : checker->EditableLexiconPaths()) {
        WideString name = BareFileName(path);
        // Cuts at the last dot: my.words.dic becomes my.words. Without a dot find_last_of gives
        // npos and the whole name stays.
        names.push_back(name.substr(0, name.find_last_of(u'.')));
    }
    return names;
}

// The recent languages, the word's own added when it is not among them.
std::vector<int32_t> MenuLanguages(int32_t wordLanguage)
{
    std::vector<int32_t> languages = GetLangManager().History();
    // Cut before the search, so a word's language that stood seventh or later in the history is
    // still appended; the list can therefore reach seven entries.
    if (languages.size() > kSpellingMenuLanguages)
        languages.resize(kSpellingMenuLanguages);
    if (std::find(languages.begin(), languages.end(), wordLanguage) == languages.end())
        languages.push_back(wordLanguage);
    return languages;
}

// The clipboard group with a selection, then the object menus at pos, each after a separator.
std::vector<ContextMenuPart> FollowingParts(TDoc &doc, const TTextPos &pos, bool onHeading)
{
    constexpr uint16_t kObjectGroups = cgField | cgHyperlink | cgContents | cgFootnote | cgEndnote |
                                       cgFootAndEndnote | cgBulletList | cgNumberList | cgIndex |
                                       cgHeading | cgDropCap;
    // The mask drops whatever other groups the collectors report. The clipboard group is not in
    // the mask, so it has to be added afterwards.
    uint16_t groups =
        (CollectContextGroups(doc, pos, onHeading) | SelectionContextGroups(doc)) & kObjectGroups;
    if (!IsFragmentEmpty(&doc.Selection()))
        groups |= cgClipboard;
    std::vector<ContextMenuPart> parts = ComposeContextMenu(groups);
    if (!parts.empty())
        parts.front().SeparatorBefore = true;
    return parts;
}

// The laid-out line holding pos; nullptr when it has none.
const TLine *LineAt(TDoc &doc, const TTextPos &pos)
{
    if (pos.Par < 0 || pos.Par >= doc.ParagraphCount())
        return nullptr;
    const TPar &par = *doc.ParagraphAt(pos.Par);
    const std::vector<TLine *> &lines = par.Lines();
    const int32_t index = par.FindLine(pos.Offset, 0, false);
    // The index is checked at both ends because a paragraph may have no laid-out lines, and an
    // empty list fails the upper test.
    return index >= 0 && index < static_cast<int32_t>(lines.size()) ? lines[index] : nullptr;
}

// The menu for the word at pos, whose line spans client y lineTop to lineBottom; x is the
// click's or the caret's.
bool ShowSpellingMenu(TDocForm &form, TDoc &doc, const TTextPos &pos, int32_t x, int32_t lineTop,
                      int32_t lineBottom, bool onHeading)
{
    TSpellcheckManager *manager = GetSpellcheckManager();
    if (manager == nullptr)
        return false;
    std::optional<SpellingMenuContent> content = SpellingMenuAt(doc, *manager, pos, onHeading);
    if (!content)
        return false;
    SetLastSpellingMenu(std::move(*content));
    // The result is true even when no command service is installed: the content applied and was
    // stored, though nothing opened.
    if (DocFormCommandsSlot().Installed()) {
        const QPoint top = form.mapToGlobal(QPoint(x + 1, lineTop));
        // Only the top is mapped to the screen and the line's height is added to it: a line from
        // client y 100 to 118 whose top maps to 300 ends at 318.
        GetDocFormCommands().ShowSpellingMenu(LastSpellingMenu(), {top.x(), top.y()},
                                              top.y() + lineBottom - lineTop);
    }
    return true;
}

} // namespace

WideString SpellingMenuContent::Entry() const
{
    // For a doubled word the text is stored once, so "the" comes back as "the the".
    return Doubled ? Text + u" " + Text : Text;
}

std::optional<SpellingMenuContent> SpellingMenuAt(TDoc &doc, TSpellcheckManager &manager,
                                                  const TTextPos &pos, bool onHeading)
{
    const uint32_t both = kScCheckAsYouType | kScUnderlineMisspellings;
    // Compared with the whole mask, since a plain non-zero test would accept one option without
    // the other.
    if ((manager.Options() & both) != both)
        return std::nullopt;
    const TCompoundFragment &selection = doc.Selection();
    const bool selected = !IsFragmentEmpty(&selection);
    if (selected && (selection.Count() > 1 ||
                     selection.GetRange(0)->Start.Par != selection.GetRange(0)->End.Par))
        return std::nullopt;
    // With a selection pos is ignored, both for finding the word and for collecting the object
    // menus below.
    const TTextPos at = selected ? selection.GetRange(0)->End : pos;
    if (at.Par < 0 || at.Par >= doc.ParagraphCount())
        return std::nullopt;
    const CaretWordState state =
        manager.CheckWordAtCaret(ReadSpellParagraph(*doc.ParagraphAt(at.Par)), at.Offset);
    const SpellWord &word = state.Word;
    if (word.Length == 0 || word.Language == kNeutralLanguage ||
        !(state.Misspelled || state.NoChecker))
        return std::nullopt;
    // The selection must match the word exactly: for a word at offset 10 with length 5, selecting
    // 10 to 15 passes and 10 to 12 gives no menu.
    if (selected && (selection.GetRange(0)->Start.Offset != word.Start ||
                     selection.GetRange(0)->End.Offset != word.Start + word.Length))
        return std::nullopt;
    SpellingMenuContent content;
    content.Description = Description(state);
    content.DocSerial = doc.SerialNumber();
    content.Word = {at.Par, word.Start, word.Length};
    content.Text = word.Text;
    content.Language = word.Language;
    content.Doubled = state.Doubled;
    content.NoChecker = state.NoChecker;
    if (!state.Doubled)
        content.Suggestions = state.Suggestions;
    content.Dictionaries = DictionaryNames(state.Checker);
    content.Languages = MenuLanguages(word.Language);
    content.Parts = FollowingParts(doc, at, onHeading);
    return content;
}

const SpellingMenuContent &LastSpellingMenu()
{
    return StoredMenu();
}

void SetLastSpellingMenu(SpellingMenuContent content)
{
    StoredMenu() = std::move(content);
}

int32_t SpellingMenuTop(int32_t lineTop, int32_t lineBottom, int32_t menuHeight,
                        int32_t screenBottom)
{
    // One pixel is left free on either side of the line. With a line from 500 to 518 and a menu
    // 200 high, a screen bottom of 719 keeps the top at 519; at 700 the menu would pass it, so the
    // top becomes 500 - 200 - 1 = 299.
    const int32_t below = lineBottom + 1;
    return below + menuHeight > screenBottom ? lineTop - menuHeight - 1 : below;
}

bool ShowSpellingMenuAt(TDocForm &form, TDoc &doc, const THitTestInfo &info, int32_t x, int32_t y)
{
    // The hit test gives y within the line's box.
    const TLine *line = LineAt(doc, info.CaretPos);
    // Taking LineY from the click's y gives the top of the box, and the margin and line offset,
    // converted from twips, lead down to the line. With y 240, LineY 40 and an offset of 25 pixels
    // the line starts at 225. Without a line or box the click's own y is used.
    const int32_t top =
        line != nullptr && line->Box != nullptr
            ? y - info.LineY + doc.TwipsToPixelsY(line->Box->InnerMargins.top + line->Top)
            : y;
    const int32_t height = line != nullptr ? line->GetPixelHeight() : 0;
    return ShowSpellingMenu(form, doc, info.CaretPos, x, top, top + height,
                            info.HeadingPar != nullptr);
}

bool ShowSpellingMenuAtCaret(TDocForm &form, TDoc &doc)
{
    if (!DocFormPaintingSlot().Installed())
        return false;
    // The menu code works in client coordinates, so the caret's document point is converted first.
    const TPoint at = form.DocToClient(GetDocFormPainting().ComputeCaretPoint(doc));
    const TLine *line = LineAt(doc, doc.Caret);
    // Without a laid-out line the height is 0 and the menu is placed against the caret point
    // alone.
    return ShowSpellingMenu(form, doc, doc.Caret, at.x, at.y,
                            at.y + (line != nullptr ? line->GetPixelHeight() : 0), false);
}
