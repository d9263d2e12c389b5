// The French "ae" and "oe" ligatures: made while typing and for the spell checker's
// suggestions, taken apart for looking words up.
#include "proofing/autocorrect/TAutocorrectLangOptions.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>

namespace {

// Option numbers for LanguageOption, read only when the language is French.
constexpr int32_t kFrenchLigatureOption = 0;
constexpr int32_t kFrenchUnaccentedCapitalsOption = 2;

// Words whose "ae" or "oe" are two vowels, not a ligature.
constexpr std::array<std::u16string_view, 112> kFrenchExceptions = {
    u"autoextinguibilité",
    u"autoextinguibilités",
    u"autoextinguible",
    u"autoextinguibles",
    u"boer",
    u"boers",
    u"caen",
    u"coempereur",
    u"coempereurs",
    u"coemption",
    u"coemptions",
    u"coentreprise",
    u"coentreprises",
    u"coenzyme",
    u"coenzymes",
    u"coercibilité",
    u"coercibilités",
    u"coercible",
    u"coercibles",
    u"coercitif",
    u"coercitifs",
    u"coercition",
    u"coercitions",
    u"coercitive",
    u"coercitives",
    u"coexista",
    u"coexistai",
    u"coexistaient",
    u"coexistais",
    u"coexistait",
    u"coexistâmes",
    u"coexistant",
    u"coexistante",
    u"coexistantes",
    u"coexistants",
    u"coexistas",
    u"coexistasse",
    u"coexistassent",
    u"coexistasses",
    u"coexistassiez",
    u"coexistassions",
    u"coexistât",
    u"coexistâtes",
    u"coexiste",
    u"coexisté",
    u"coexistence",
    u"coexistences",
    u"coexistent",
    u"coexister",
    u"coexistera",
    u"coexisterai",
    u"coexisteraient",
    u"coexisterais",
    u"coexisterait",
    u"coexisteras",
    u"coexistèrent",
    u"coexisterez",
    u"coexisteriez",
    u"coexisterions",
    u"coexisterons",
    u"coexisteront",
    u"coexistes",
    u"coexistez",
    u"coexistiez",
    u"coexistions",
    u"coexistons",
    u"defoe",
    u"électroencéphalogramme",
    u"électroencéphalogrammes",
    u"électroencéphalographie",
    u"électroencéphalographies",
    u"foehn",
    u"foehns",
    u"gastroentérite",
    u"gastroentérites",
    u"gastroentéropathie",
    u"gastroentéropathies",
    u"goethe",
    u"groenland",
    u"groenlandais",
    u"groenlandaise",
    u"groenlandaises",
    u"hypoesthésie",
    u"hypoesthésies",
    u"hypoeutectique",
    u"hypoeutectiques",
    u"incoercibilité",
    u"incoercibilités",
    u"incoercible",
    u"incoercibles",
    u"incoercitif",
    u"incoercitifs",
    u"incoercition",
    u"incoercitions",
    u"incoercitive",
    u"incoercitives",
    u"maelström",
    u"maerl",
    u"maestoso",
    u"maestria",
    u"maestro",
    u"maestros",
    u"minoens",
    u"neuroendocrinologie",
    u"neuroendocrinologies",
    u"paella",
    u"paellas",
    u"paléoethnologiste",
    u"paléoethnologistes",
    u"reggae",
    u"roentgen",
    u"roentgens",
};

// Gives the form in which words are compared: capitals, with the listed accents dropped when
// unaccented is set. Capitals outside the table, such as Ö, keep their marks.
QString FrenchCapitals(std::u16string_view word, bool unaccented)
{
    static const QLocale french(QLocale::French, QLocale::France);
    QString upper = french.toUpper(QString::fromUtf16(word.data(), qsizetype(word.size())));
    if (!unaccented)
        return upper;
    static constexpr std::u16string_view kAccented = u"ÀÁÂÈÉÊÌÍÎÒÓÔÙÚÛ";
    // The two strings pair up by position, 15 characters each: É is at index 4 of the first, and
    // index 4 of the second is E. A change to one needs the same change in the other.
    static constexpr std::u16string_view kPlain = u"AAAEEEIIIOOOUUU";
    for (QChar &ch : upper)
        if (const size_t at = kAccented.find(ch.unicode()); at != std::u16string_view::npos)
            ch = QChar(kPlain[at]);
    return upper;
}

// Word and entry go through the same conversion, so "ELECTROENCEPHALOGRAMME" matches
// "électroencéphalogramme" only when unaccented is set. The whole text has to match, not a part of
// it.
bool IsFrenchException(std::u16string_view word, bool unaccented)
{
    const QString key = FrenchCapitals(word, unaccented);
    return std::any_of(
        kFrenchExceptions.begin(), kFrenchExceptions.end(), [&](std::u16string_view entry) {
            // The length test comes first and spares converting entries that cannot match.
            return entry.size() == word.size() && FrenchCapitals(entry, unaccented) == key;
        });
}

// Tells whether the letter at index e is followed by one of the listed consonants twice, in the
// same case. In "moelle" e is 2 and indices 3 and 4 are both l, so the oe stays two letters. With
// fewer than two characters after e the answer is false.
bool IsDoubledConsonant(std::u16string_view word, size_t e)
{
    if (e + 2 >= word.size() || word[e + 1] != word[e + 2])
        return false;
    return std::u16string_view(u"LFTSNMlftsnm").find(word[e + 1]) != std::u16string_view::npos;
}

WideString LigaturesOfWord(std::u16string_view word, bool french)
{
    WideString result(word);
    // Both words have a doubled s after the oe, which would keep the vowels apart, so in French
    // they are let past that test.
    const bool loess = french && (platform::EqualIgnoreCase(word, u"loess") ||
                                  platform::EqualIgnoreCase(word, u"loessique"));
    // Runs from the end so that a replacement does not shift the positions still to be visited,
    // and stops at 1 because each step reads the character before.
    for (size_t i = result.size(); i-- > 1;) {
        if (result[i] != u'e' && result[i] != u'E')
            continue;
        const char16_t before = result[i - 1];
        char16_t ligature = 0;
        // The first vowel decides the case, so "Oe" and "OE" both become Œ. The doubled consonant
        // holds back oe but not ae.
        if (before == u'a' || before == u'A')
            ligature = before == u'a' ? u'\u00E6' : u'\u00C6';
        else if ((before == u'o' || before == u'O') && (loess || !IsDoubledConsonant(result, i)))
            ligature = before == u'o' ? u'\u0153' : u'\u0152';
        if (ligature == 0)
            continue;
        result.replace(i - 1, 2, 1, ligature);
        // The pair is now one character at i - 1, and this steps past it.
        --i;
    }
    return result;
}

} // namespace

WideString TAutocorrectLangOptions::ApplyLigatures(std::u16string_view text) const
{
    // Only French has the switch and the exception list; text in another language goes straight to
    // LigaturesOfWord.
    if (IsFrench() && !LanguageOption(kFrenchLigatureOption))
        return WideString(text);
    const bool unaccented = IsFrench() && LanguageOption(kFrenchUnaccentedCapitalsOption);
    WideString result;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] < 32) {
            result += text[at++];
            continue;
        }
        // A run ends only at a character below 32 or at the end of the text, and is tested and
        // converted as a whole.
        size_t end = at;
        while (end < text.size() && text[end] >= 32)
            ++end;
        const std::u16string_view word = text.substr(at, end - at);
        result += IsFrench() && IsFrenchException(word, unaccented)
                      ? WideString(word)
                      : LigaturesOfWord(word, IsFrench());
        at = end;
    }
    return result;
}

bool TAutocorrectLangOptions::ExpandLigatures(WideString &word) const
{
    const size_t length = word.size();
    // A capital ligature at the start becomes "Oe" when the rest is lower case, as in "Œuvre", but
    // "OE" in "ŒUVRE". A lone ligature has no rest to judge by and gives two capitals.
    const bool capitalOnly = word.size() > 1 && IsAllLower(std::u16string_view(word).substr(1));
    WideString result;
    for (size_t i = 0; i < word.size(); ++i) {
        switch (word[i]) {
        case u'\u00E6':
            result += u"ae";
            break;
        case u'\u0153':
            result += u"oe";
            break;
        case u'\u00C6':
            result += i == 0 && capitalOnly ? u"Ae" : u"AE";
            break;
        case u'\u0152':
            result += i == 0 && capitalOnly ? u"Oe" : u"OE";
            break;
        default:
            result += word[i];
        }
    }
    word = std::move(result);
    // Each ligature turns one character into two and nothing else alters the length, so a changed
    // length means at least one was expanded.
    return word.size() != length;
}
