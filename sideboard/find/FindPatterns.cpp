// Compiling the dialog's two texts, with the messages of empty and invalid patterns.
#include "document/TDoc.h"
#include "document/words/WordUnits.h"
#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindUi.h"
#include "sideboard/find/SearchCodes.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

namespace {

// The compiler's own reason, when it left one in ErrorText, follows the general message after an
// empty line.
AnsiString InvalidMessage(int32_t textId)
{
    AnsiString message = GetUIText(textId);
    if (!FindTokens().ErrorText.empty())
        message += "\r\r" + FindTokens().ErrorText;
    return message;
}

// Flags the find groups that the replacement refers to. The flags sit on the find token, not on
// the replace token, so those of an earlier replacement are cleared first. A negative group number
// means the whole match. Others index Groups from zero: with three groups, 2 flags the last and 3
// flags nothing.
void MarkReferencedGroups()
{
    TToken &find = FindTokens().Find;
    find.Referenced = false;
    for (TToken *group : find.Groups)
        group->Referenced = false;
    for (const auto &token : FindTokens().Replace.Tokens) {
        if (token->Kind != tkBackReference)
            continue;
        if (token->GroupNumber < 0)
            find.Referenced = true;
        else if (token->GroupNumber < static_cast<int32_t>(find.Groups.size()))
            find.Groups[token->GroupNumber]->Referenced = true;
    }
}

} // namespace

bool CompileFindPattern(FindUi &ui, bool silent)
{
    const TSearchSettings &settings = SearchSettings();
    // An empty text is still a valid search when a find format is switched on and has content.
    const bool formatOnly = settings.FindFormatOn && !settings.FindFormat.IsEmpty();
    if (settings.FindText.empty() && !formatOnly) {
        // A silent call still moves the focus to the find box; only the message is held back.
        ui.ShowWithFocus(false);
        if (!silent) {
            const int32_t id = !settings.MoreOptions    ? kTextPleaseSpecifyTextToFind
                               : !settings.FindFormatOn ? kTextPleaseEitherSpecifyTextToFindOrCheck
                                                        : kTextPleaseEitherSpecifyTextToFindOrUse;
            ui.Tell(GetUIText(id));
        }
        return false;
    }
    int32_t pos = 1;
    if (FindTokens().Find.Compile(settings.FindText, pos, settings.Has(kFindWildcards),
                                  kCompileFind, 0))
        return true;
    ui.ShowWithFocus(false);
    if (!silent)
        ui.Tell(InvalidMessage(kTextTheFindWhatPatternIsInvalid));
    return false;
}

bool CompileReplacePattern(FindUi &ui)
{
    const TSearchSettings &settings = SearchSettings();
    int32_t pos = 1;
    if (FindTokens().Replace.Compile(settings.ReplaceText, pos, settings.Has(kFindWildcards),
                                     kCompileReplace, 0)) {
        // Works on the groups of the find token, so the find pattern has to be compiled before the
        // replacement.
        MarkReferencedGroups();
        return true;
    }
    ui.ShowWithFocus(true);
    ui.Tell(InvalidMessage(kTextTheReplaceWithPatternIsInvalid));
    return false;
}

WideString EscapeForWildcards(const WideString &text)
{
    if (!SearchSettings().Has(kFindWildcards))
        return text;
    WideString out;
    // Puts a backslash before each character that has a meaning in wildcard patterns, so the text
    // finds itself: "a*b?" becomes "a\*b\?". Without wildcards the text is already literal.
    for (char16_t c : text) {
        if (std::u16string_view(u"()*<>?@[\\]{|}").find(c) != std::u16string_view::npos)
            out += u'\\';
        out += c;
    }
    return out;
}

WideString SearchCodeText(TDoc &doc, const TTextRange &range)
{
    return WordUnits(doc, nullptr).GetParsText(range, rtSearchCodes);
}
