/*
 * Chooses the language of inserted text through a chain of early returns, so the order of the
 * tests is the precedence: the caller's value, the document default, the clipboard locale, then
 * format against layout.
 */
#include "document/selection/InputLanguage.h"

#include "document/TDoc.h"
#include "document/selection/SelectionServices.h"
#include "foundation/languages/LanguageCodePages.h"

namespace {

constexpr int32_t kWesternCodePage = 1252;

bool IsWesternLanguage(int32_t language)
{
    return AnsiCodePageOfLanguage(language) == kWesternCodePage;
}

// A Western layout switched between Western languages leaves the format's language;
// any other layout gives the text its own.
int32_t FormatOrLayoutLanguage(const TDoc &doc)
{
    const int32_t language = doc.SelectionCharFormat[caLanguage];
    const int32_t layout = GetSelectionServices().InputLanguage(doc);
    if (layout < 0)
        return language;
    // An unset format language gives way to any known layout, so kUnsetCharAttr leaves this
    // function only when the layout is negative too.
    if (language == kUnsetCharAttr || doc.StateFlag(sfUneditedNewDocument) ||
        !IsWesternLanguage(language) || !IsWesternLanguage(layout))
        return layout;
    return language;
}

} // namespace

int32_t GetInputLanguage(TDoc &doc)
{
    if (doc.StateFlag(sfKeepCallerLanguage))
        return -1;
    if (doc.DefaultLanguage != 0)
        return doc.DefaultLanguage;
    if (doc.StateFlag(sfTextFromClipboard)) {
        // Zero or less falls through to format and layout.
        if (const int32_t locale = GetSelectionServices().ClipboardLocale(); locale > 0)
            return locale;
    }
    return FormatOrLayoutLanguage(doc);
}
