/*
 * Translates between field type numbers and names, and between format switch numbers and their
 * words. Two constant tables indexed by number answer the number-to-word direction directly. The
 * opposite direction goes through lookups built from the same tables on first use and kept for the
 * life of the program, so a change to a table reaches both directions.
 */
#include "document/fields/FieldNames.h"

#include "document/NameLookup.h"

#include <array>

namespace {

// The position in the array is the type number, as with "XE" at 4 and "PAGE" at 33, so unnamed
// numbers need their "?" to hold the place. Leaving an entry out would shift all later names and
// leave a null pointer at the end.
constexpr std::array<const char *, kFieldTypeCount> kTypeNames = {
    "?",
    "?",
    "BOOKMARK",
    "REF",
    "XE",
    "FTNREF",
    "SET",
    "IF",
    "INDEX",
    "TC",
    "STYLEREF",
    "RD",
    "SEQ",
    "TOC",
    "INFO",
    "TITLE",
    "SUBJECT",
    "AUTHOR",
    "KEYWORDS",
    "COMMENTS",
    "LASTSAVEDBY",
    "CREATEDATE",
    "SAVEDATE",
    "PRINTDATE",
    "REVNUM",
    "EDITTIME",
    "NUMPAGES",
    "NUMWORDS",
    "NUMCHARS",
    "FILENAME",
    "TEMPLATE",
    "DATE",
    "TIME",
    "PAGE",
    "=",
    "QUOTE",
    "?",
    "PAGEREF",
    "ASK",
    "FILLIN",
    "?",
    "NEXT",
    "NEXTIF",
    "SKIPIF",
    "MERGEREC",
    "DDE",
    "DDEAUTO",
    "?",
    "PRINT",
    "EQ",
    "?",
    "MACROBUTTON",
    "AUTONUMOUT",
    "AUTONUMLGL",
    "AUTONUM",
    "?",
    "LINK",
    "SYMBOL",
    "EMBED",
    "MERGEFIELD",
    "USERNAME",
    "USERINITIALS",
    "USERADDRESS",
    "BARCODE",
    "DOCVARIABLE",
    "SECTION",
    "SECTIONPAGES",
    "INCLUDEPICTURE",
    "INCLUDETEXT",
    "FILESIZE",
    "FORMTEXT",
    "FORMCHECKBOX",
    "NOTEREF",
    "TOA",
    "TA",
    "MERGESEQ",
    "?",
    "PRIVATE",
    "DATABASE",
    "AUTOTEXT",
    "COMPARE",
    "ADDIN",
    "?",
    "FORMDROPDOWN",
    "ADVANCE",
    "DOCPROPERTY",
    "?",
    "?",
    "HYPERLINK",
    "AUTOTEXTLIST",
    "LISTNUM",
    "?",
    "?",
    "?",
    "?",
    "SHAPE",
};

// Switch words by number, then language.
constexpr std::u16string_view kSwitchWords[kFormatSwitchCount][4] = {
    {u"alphabetic", u"alphabetique", u"alphabetisch", u"alfabético"},
    {u"ALPHABETIC", u"ALPHABETIQUE", u"ALPHABETISCH", u"ALFABÉTICO"},
    {u"Arabic", u"Arabe", u"Arabisch", u"Arábigo"},
    {u"Caps", u"Initialesmaj", u"Initial", u"Mayúsculas"},
    {u"FirstCap", u"PremiereMaj", u"SatzanfangGross", u"PrimeraMayús"},
    {u"MERGEFORMAT", u"FUSIONFORMAT", u"FORMATVERBINDEN", u"COMFORMATO"},
};

NameLookup BuildTypeLookup()
{
    std::vector<std::pair<WideString, int32_t>> entries;
    for (int32_t type = 0; type < kFieldTypeCount; ++type) {
        const std::string_view name = kTypeNames[type];
        // Widening character by character is enough because the names are plain ASCII.
        entries.emplace_back(WideString(name.begin(), name.end()), type);
    }
    // The aliases exist only in this direction: FieldTypeName gives "XE" for the same type.
    entries.emplace_back(u"E", ftIndexEntry);
    entries.emplace_back(u"EX", ftIndexEntry);
    return NameLookup(NameLookup::Case::Ignore, std::move(entries));
}

NameLookup BuildSwitchLookup()
{
    std::vector<std::pair<WideString, int32_t>> entries;
    // The loop starts at French, so English words are not entered.
    for (int32_t n = 0; n < kFormatSwitchCount; ++n)
        for (int language = slFrench; language <= slSpanish; ++language)
            entries.emplace_back(WideString(kSwitchWords[n][language]), n);
    // Case must count because some words differ in nothing else: "alphabetique" is switch 0 and
    // "ALPHABETIQUE" is switch 1.
    return NameLookup(NameLookup::Case::Sensitive, std::move(entries));
}

} // namespace

const char *FieldTypeName(int32_t type)
{
    // Numbers outside the table, negative ones included, are answered here before the array is
    // read.
    return type >= 0 && type < kFieldTypeCount ? kTypeNames[type] : "?";
}

int32_t FieldTypeFromName(std::u16string_view name)
{
    static const NameLookup lookup = BuildTypeLookup();
    return lookup.Find(name);
}

std::u16string_view FormatSwitchWord(int n, TSwitchLanguage language)
{
    // Neither index is checked, so n must lie in 0 to 5 and the language must be one of the four
    // listed.
    return kSwitchWords[n][language];
}

int32_t FormatSwitchFromForeignWord(std::u16string_view word)
{
    static const NameLookup lookup = BuildSwitchLookup();
    return lookup.Find(word);
}
