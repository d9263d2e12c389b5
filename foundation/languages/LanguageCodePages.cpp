/*
 * Maps a Windows language id to its ANSI code page and derives the DOS code page from that result.
 * Full ids are tried before primary languages, and what neither table lists counts as western.
 */
#include "foundation/languages/LanguageCodePages.h"

namespace {

constexpr int32_t kPrimaryMask = 0x3FF;
constexpr int32_t kWestern = 1252;

struct PrimaryCodePage
{
    int32_t primary;
    int32_t codePage;
};

// By primary language; the languages written in two scripts follow below by full LCID.
constexpr PrimaryCodePage kPrimaryCodePages[] = {
    {0x01, 1256}, {0x02, 1251}, {0x04, 936},  {0x05, 1250}, {0x08, 1253}, {0x0D, 1255},
    {0x0E, 1250}, {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251},
    {0x1A, 1250}, {0x1B, 1250}, {0x1C, 1250}, {0x1E, 874},  {0x1F, 1254}, {0x20, 1256},
    {0x22, 1251}, {0x23, 1251}, {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257},
    {0x29, 1256}, {0x2A, 1258}, {0x2C, 1254}, {0x2F, 1251}, {0x3F, 1251}, {0x40, 1251},
    {0x43, 1254}, {0x44, 1251}, {0x50, 1251},
};

struct LanguageCodePage
{
    int32_t lcid;
    int32_t codePage;
};

// These rows must be searched first: 0x0C1A masks to primary 0x1A, which would give 1250 instead
// of the Cyrillic 1251.
constexpr LanguageCodePage kScriptCodePages[] = {
    {0x0404, 950},  {0x0804, 936},  {0x0C04, 950},  {0x1004, 936},  {0x1404, 950},
    {0x0C1A, 1251}, {0x1C1A, 1251}, {0x082C, 1251}, {0x0843, 1251},
};

} // namespace

int32_t AnsiCodePageOfLanguage(int32_t lcid)
{
    for (const LanguageCodePage &entry : kScriptCodePages)
        if (entry.lcid == lcid)
            return entry.codePage;
    // The low ten bits hold the primary language, so 0x0419 becomes 0x19 and finds 1251.
    const int32_t primary = lcid & kPrimaryMask;
    for (const PrimaryCodePage &entry : kPrimaryCodePages)
        if (entry.primary == primary)
            return entry.codePage;
    return kWestern;
}

int32_t OemCodePageOfLanguage(int32_t lcid)
{
    constexpr int32_t kUsEnglish = 0x0409;
    constexpr int32_t kUnitedStates = 437;
    const int32_t ansi = AnsiCodePageOfLanguage(lcid);
    if (ansi == 1251)
        return 866;
    // Id 0 is in neither table and so counts as 1252, but it is kept out here and gets 437 like US
    // English. 0x0407 gets 850, while 0x0415, with ANSI page 1250, falls through to 437.
    if (ansi == kWestern && lcid != kUsEnglish && lcid != 0)
        return 850;
    return kUnitedStates;
}
