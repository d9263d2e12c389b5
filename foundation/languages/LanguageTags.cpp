/*
 * Converts between culture tags such as "de-DE" and numeric Windows language ids. Text to number
 * tries a decimal number, then the full tag, then the two-letter language with a default
 * sublanguage; 0 means that nothing matched. Number to text searches the tag table and falls back
 * to decimal digits, which the first direction can read again. Both tables are searched by
 * bisection, so their row order matters.
 */
#include "foundation/languages/LanguageTags.h"

#include "foundation/text/DecimalText.h"

#include <algorithm>
#include <limits>

namespace {

// Sublanguage 1 in the bits above the ten-bit primary language, 0x400. Adding it to primary 7
// gives 1031, or 0x0407, the id of "de-DE".
constexpr int32_t kDefaultSublanguage = 1024;

// Rows must stay in ascending byte order of the tag, or FindCultureTag misses entries. The hyphen
// sorts before letters, so "be-BY" precedes "ber-DZ", and a tag precedes its own extensions, as
// "es-ES" does "es-ES-ts". Comparison is case-sensitive: "de-de" does not match "de-DE".
constexpr CultureTag kCultureTags[] = {
    {"af-ZA", 0x0436},      {"am-ET", 0x045E},      {"ar-AE", 0x3801},      {"ar-BH", 0x3C01},
    {"ar-DZ", 0x1401},      {"ar-EG", 0x0C01},      {"ar-IQ", 0x0801},      {"ar-JO", 0x2C01},
    {"ar-KW", 0x3401},      {"ar-LB", 0x3001},      {"ar-LY", 0x1001},      {"ar-MA", 0x1801},
    {"ar-OM", 0x2001},      {"ar-QA", 0x4001},      {"ar-SA", 0x0401},      {"ar-SY", 0x2801},
    {"ar-TN", 0x1C01},      {"ar-YE", 0x2401},      {"as-IN", 0x044D},      {"az-AZ-Cyrl", 0x082C},
    {"az-AZ-Latn", 0x042C}, {"be-BY", 0x0423},      {"ber-DZ", 0x085F},     {"bg-BG", 0x0402},
    {"bn-IN", 0x0445},      {"bo-BT", 0x0851},      {"bo-CN", 0x0451},      {"ca-AD", 0x0403},
    {"cs-CZ", 0x0405},      {"cy-GB", 0x0452},      {"da-DK", 0x0406},      {"de-AT", 0x0C07},
    {"de-CH", 0x0807},      {"de-DE", 0x0407},      {"de-LI", 0x1407},      {"de-LU", 0x1007},
    {"div-MV", 0x0465},     {"el-GR", 0x0408},      {"en-AU", 0x0C09},      {"en-BZ", 0x2809},
    {"en-CA", 0x1009},      {"en-CB", 0x2409},      {"en-GB", 0x0809},      {"en-IE", 0x1809},
    {"en-IN", 0x4009},      {"en-JM", 0x2009},      {"en-MY", 0x4409},      {"en-NZ", 0x1409},
    {"en-PH", 0x3409},      {"en-SG", 0x4809},      {"en-TT", 0x2C09},      {"en-US", 0x0409},
    {"en-ZA", 0x1C09},      {"en-ZW", 0x3009},      {"es-AR", 0x2C0A},      {"es-BO", 0x400A},
    {"es-CL", 0x340A},      {"es-CO", 0x240A},      {"es-CR", 0x140A},      {"es-DO", 0x1C0A},
    {"es-EC", 0x300A},      {"es-ES", 0x0C0A},      {"es-ES-ts", 0x040A},   {"es-GT", 0x100A},
    {"es-HN", 0x480A},      {"es-MX", 0x080A},      {"es-NI", 0x4C0A},      {"es-PA", 0x180A},
    {"es-PE", 0x280A},      {"es-PR", 0x500A},      {"es-PY", 0x3C0A},      {"es-SV", 0x440A},
    {"es-US", 0x540A},      {"es-UY", 0x380A},      {"es-VE", 0x200A},      {"et-EE", 0x0425},
    {"eu-ES", 0x042D},      {"fa-IR", 0x0429},      {"fi-FI", 0x040B},      {"fil-PH", 0x0464},
    {"fo-FO", 0x0438},      {"fr-BE", 0x080C},      {"fr-CA", 0x0C0C},      {"fr-CH", 0x100C},
    {"fr-FR", 0x040C},      {"fr-LU", 0x140C},      {"fr-MC", 0x180C},      {"fy-NL", 0x0462},
    {"ga-IE", 0x083C},      {"gl-ES", 0x0456},      {"gu-IN", 0x0447},      {"ha-NG-Latn", 0x0468},
    {"he-IL", 0x040D},      {"hi-IN", 0x0439},      {"hr-BA", 0x101A},      {"hr-HR", 0x041A},
    {"hu-HU", 0x040E},      {"hy-AM", 0x042B},      {"id-ID", 0x0421},      {"ii-CN", 0x0478},
    {"is-IS", 0x040F},      {"it-CH", 0x0810},      {"it-IT", 0x0410},      {"iu-CA-Cans", 0x045D},
    {"ja-JP", 0x0411},      {"ka-GE", 0x0437},      {"kk-KZ", 0x043F},      {"km-KH", 0x0453},
    {"kn-IN", 0x044B},      {"ko-KR", 0x0412},      {"kok-IN", 0x0457},     {"ky-KG", 0x0440},
    {"la-Latn", 0x0476},    {"lo-LA", 0x0454},      {"lt-LT", 0x0427},      {"lv-LV", 0x0426},
    {"mi-NZ", 0x0481},      {"mk-MK", 0x042F},      {"ml-IN", 0x044C},      {"mn-MN", 0x0450},
    {"mr-IN", 0x044E},      {"ms-BN", 0x083E},      {"ms-MY", 0x043E},      {"mt-MT", 0x043A},
    {"nb-NO", 0x0414},      {"ne-NP", 0x0461},      {"nl-BE", 0x0813},      {"nl-NL", 0x0413},
    {"nn-NO", 0x0814},      {"or-IN", 0x0448},      {"pa-IN", 0x0446},      {"pl-PL", 0x0415},
    {"ps-AF", 0x0463},      {"pt-BR", 0x0416},      {"pt-PT", 0x0816},      {"quz-BO", 0x046B},
    {"quz-EC", 0x086B},     {"quz-PE", 0x0C6B},     {"ro-RO", 0x0418},      {"ru-RU", 0x0419},
    {"sa-IN", 0x044F},      {"se-SE", 0x083B},      {"si-LK", 0x045B},      {"sk-SK", 0x041B},
    {"sl-SI", 0x0424},      {"sq-AL", 0x041C},      {"sr-SP-Cyrl", 0x0C1A}, {"sr-SP-Latn", 0x081A},
    {"sv-FI", 0x081D},      {"sv-SE", 0x041D},      {"sw-KE", 0x0441},      {"syr-SY", 0x045A},
    {"ta-IN", 0x0449},      {"te-IN", 0x044A},      {"tg-TJ-Cyrl", 0x0428}, {"th-TH", 0x041E},
    {"tk-TM", 0x0442},      {"tn-ZA", 0x0432},      {"tr-TR", 0x041F},      {"tt-RU", 0x0444},
    {"ug-CN", 0x0480},      {"uk-UA", 0x0422},      {"ur-IN", 0x0820},      {"ur-PK", 0x0420},
    {"uz-UZ-Cyrl", 0x0843}, {"uz-UZ-Latn", 0x0443}, {"vi-VN", 0x042A},      {"xh-ZA", 0x0434},
    {"yo-NG", 0x046A},      {"zh-CN", 0x0804},      {"zh-HK", 0x0C04},      {"zh-MO", 0x1404},
    {"zh-SG", 0x1004},      {"zh-TW", 0x0404},      {"zu-ZA", 0x0435},
};

// Sorted by PrimaryKey, which means by second letter and then by first: "ta" comes before "id",
// and "id" before "be". A new row put in plain alphabetical order could make the binary search
// miss it and others. Two codes may share an id, as "sh" and "hr" both do with 26.
constexpr PrimaryLanguageCode kPrimaryLanguages[] = {
    {"ca", 3},  {"da", 6},  {"fa", 41}, {"ja", 17}, {"ka", 55}, {"la", 118}, {"sa", 79}, {"ta", 73},
    {"id", 33}, {"sd", 89}, {"be", 35}, {"de", 7},  {"he", 13}, {"ne", 97},  {"te", 74}, {"af", 54},
    {"bg", 2},  {"sh", 26}, {"th", 30}, {"zh", 4},  {"fi", 11}, {"hi", 57},  {"vi", 42}, {"kk", 63},
    {"mk", 47}, {"sk", 27}, {"uk", 34}, {"el", 8},  {"gl", 86}, {"ml", 76},  {"nl", 19}, {"pl", 21},
    {"sl", 36}, {"bn", 69}, {"en", 9},  {"kn", 75}, {"mn", 80}, {"fo", 56},  {"ko", 18}, {"no", 20},
    {"ro", 24}, {"sq", 28}, {"ar", 1},  {"fr", 12}, {"hr", 26}, {"mr", 78},  {"or", 72}, {"tr", 31},
    {"ur", 32}, {"as", 77}, {"cs", 5},  {"es", 10}, {"is", 15}, {"ks", 96},  {"ms", 62}, {"et", 37},
    {"it", 16}, {"lt", 39}, {"pt", 22}, {"tt", 68}, {"eu", 45}, {"gu", 71},  {"hu", 14}, {"ru", 25},
    {"lv", 38}, {"sv", 29}, {"sw", 65}, {"hy", 43}, {"ky", 64}, {"az", 44},  {"uz", 67},
};

// Packs the first letter into the low byte and the second into the high byte: "ca" becomes 0x6163
// and "id" 0x6469. The code must have at least two characters, as both are read without a check.
// The casts to uint8_t stop bytes from 0x80 up from being sign-extended into the other half.
uint16_t PrimaryKey(std::string_view code)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(code[0]) |
                                 (static_cast<uint8_t>(code[1]) << 8));
}

int32_t FindCultureTag(std::string_view tag)
{
    auto it = std::lower_bound(std::begin(kCultureTags), std::end(kCultureTags), tag,
                               [](const CultureTag &e, std::string_view t) { return e.tag < t; });
    // The bisection yields the first row not below the tag, which need not be equal: "en-XX" lands
    // on "en-ZA" and must give 0. No row has the id 0, so that value is free to mean not found.
    return it != std::end(kCultureTags) && it->tag == tag ? it->lcid : 0;
}

int32_t FindPrimaryLanguage(std::string_view code)
{
    const uint16_t key = PrimaryKey(code);
    auto it = std::lower_bound(
        std::begin(kPrimaryLanguages), std::end(kPrimaryLanguages), key,
        [](const PrimaryLanguageCode &e, uint16_t k) { return PrimaryKey(e.code) < k; });
    // The key covers just two characters, while this comparison covers the whole code, so a longer
    // string with the same start is refused.
    return it != std::end(kPrimaryLanguages) && it->code == code ? it->primaryId : 0;
}

int32_t DecimalLanguageId(std::string_view text)
{
    auto value = ReadUnsignedDecimal(text);
    // Numbers above 2147483647 do not fit the signed result and give 0 instead of turning
    // negative.
    return value && *value <= uint32_t(std::numeric_limits<int32_t>::max())
               ? static_cast<int32_t>(*value)
               : 0;
}

} // namespace

std::span<const CultureTag> CultureTagTable()
{
    // The span refers to a constant table with static lifetime, so callers may keep it.
    return kCultureTags;
}

std::span<const PrimaryLanguageCode> PrimaryLanguageTable()
{
    return kPrimaryLanguages;
}

int32_t LanguageIdFromTag(std::string_view text)
{
    // A leading digit settles the matter: "1031" gives 1031, and text that is no valid number
    // gives 0 without a tag lookup. The number is not checked against the table.
    if (!text.empty() && text[0] >= '0' && text[0] <= '9')
        return DecimalLanguageId(text);
    const size_t dash = text.find('-');
    // A bare language such as "de" is refused here, as is a prefix of a single letter. Past this
    // point the text has at least two characters before its dash, which PrimaryKey relies on.
    if (dash == std::string_view::npos || dash < 2)
        return 0;
    // The full tag goes first because it carries the exact region or script: "de-AT" gives 0x0C07,
    // where the fallback below would give 0x0407.
    if (int32_t lcid = FindCultureTag(text))
        return lcid;
    // The fallback table holds two-letter codes only, so an unlisted tag with a longer prefix,
    // such as "kok-XX", ends here with 0.
    if (dash != 2)
        return 0;
    int32_t primary = FindPrimaryLanguage(text.substr(0, 2));
    // "de-XX" gives 7 + 1024 = 1031. The check keeps an unknown language at 0; without it the
    // result would be a bare 1024.
    return primary ? primary + kDefaultSublanguage : 0;
}

AnsiString LanguageTagFromId(int32_t lcid)
{
    // A linear scan is needed because the table is ordered by tag and not by id.
    auto it = std::find_if(std::begin(kCultureTags), std::end(kCultureTags),
                           [lcid](const CultureTag &e) { return e.lcid == lcid; });
    // 1033 gives "en-US". An id without a row, such as the 1113 that "sd-XX" produces, becomes
    // "1113", and LanguageIdFromTag turns that back into 1113. A negative id does not survive the
    // round trip, since its text starts with a dash and reads as 0.
    return it != std::end(kCultureTags) ? AnsiString(it->tag) : std::to_string(lcid);
}
