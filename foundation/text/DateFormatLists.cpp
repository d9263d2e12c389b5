/*
 * Holds three tables of date and time patterns and picks one by Windows language id. A caller
 * turns the language into a group number, then uses that number both for the list and for the
 * shape that tells where dates end and times begin. Tables, group numbers and shapes are tied
 * together by position alone.
 */
#include "foundation/text/DateFormatLists.h"

namespace {

constexpr int32_t kUsEnglish = 1033;
constexpr int32_t kFrenchPrimary = 12;

// Holds 22 formats; the other 9 of the 31 slots are value-initialised to empty views. Settings
// refer to positions, so inserting a format shifts later indexes and the counts in
// DateFormatShape.
constexpr DateFormatList kOtherLanguages = {
    "ddddd",
    "dddddd",
    "dd MMMM yyyy",
    "dd/MM/yy",
    "yyyy-MM-dd",
    "dd-MMM-yy",
    "dd.MM.yyyy",
    "dd MMM. yy",
    "MMMM yy",
    "MMM-yy",
    "dd/MM/yyyy HH:mm",
    "dd/MM/yyyy HH:mm:ss",
    "dd/MM/yyyy HH:mm tt",
    "dd/MM/yyyy HH:mm:ss tt",
    "dddd, dd MMMM yyyy, HH:mm",
    "dddd, dd MMMM yyyy, hh:mm tt",
    "dddd, dd MMMM yyyy, HH:mm:ss",
    "dddd, dd MMMM yyyy, hh:mm:ss tt",
    "HH:mm",
    "HH:mm:ss",
    "h:mm tt",
    "h:mm:ss tt",
};

constexpr DateFormatList kUnitedStates = {
    "ddddd",
    "dddddd",
    "MMMM dd, yyyy",
    "dd MMMM yyyy",
    "M/dd/yy",
    "yyyy-MM-dd",
    "dd-MMM-yy",
    "M.dd.yyyy",
    "MMM. dd, yy",
    "MMMM yy",
    "M/dd/yyyy HH:mm",
    "M/dd/yyyy HH:mm:ss",
    "M/dd/yyyy HH:mm tt",
    "M/dd/yyyy HH:mm:ss tt",
    "dddd, MMMM dd, yyyy, HH:mm",
    "dddd, MMMM dd, yyyy, hh:mm tt",
    "dddd, MMMM dd, yyyy, HH:mm:ss",
    "dddd, MMMM dd, yyyy, hh:mm:ss tt",
    "HH:mm",
    "HH:mm:ss",
    "h:mm tt",
    "h:mm:ss tt",
};

constexpr DateFormatList kFrench = {
    "ddddd",
    "dddddd",
    "dd/MM/yy",
    "'le' dd/MM/yy",
    "dd/MM/yyyy",
    "'le' dd/MM/yyyy",
    "dd.MM.yyyy",
    "dd.MM.yy",
    "yy-MM-dd",
    "dddd d MMMM yyyy",
    "'le' d MMMM yyyy",
    "dddd, 'le' d MMMM yyyy",
    "'le' dddd d MMMM yyyy",
    "d MMMM, yyyy",
    "dd-MMM-yyyy",
    "dd-MMM-yy",
    "MMMM yyyy",
    "dd/MM/yyyy HH:mm:ss",
    "dddd, d MMMM yyyy HH:mm:ss",
    "dddd, d MMMM yyyy HH:mm",
    "dddd, hh:mm",
    "d MMMM yyyy, hh:mm",
    "dd-MMM-yy, hh:mm",
    "dddd, dd-MMM-yy hh:mm",
    "dd-MMM-yy, HH:mm",
    "dd-MMM-yy, HH:mm:ss",
    "dddd d MMMM yyyy, hh:mm",
    "dddd d MMMM yyyy, hh:mm:ss",
    "HH:mm",
    "HH:mm:ss",
    "hh 'h' mm",
};

} // namespace

int DateFormatIndexForLanguage(int32_t language)
{
    // The low ten bits are the primary language: Canadian French, 3084, is 3 * 1024 + 12 and gives
    // 12. English needs the full id, so British English, 2057, gets group 0.
    if ((language & 0x3FF) == kFrenchPrimary)
        return 2;
    return language == kUsEnglish ? 1 : 0;
}

const DateFormatList &DateFormats(int group)
{
    static constexpr const DateFormatList *Lists[] = {&kOtherLanguages, &kUnitedStates, &kFrench};
    // Indexed directly, so group must be 0 to 2, in the order DateFormatIndexForLanguage uses.
    return *Lists[group];
}

DateFormatGroupShape DateFormatShape(int group)
{
    // The first time format is the default one.
    static constexpr DateFormatGroupShape shapes[] = {
        {18, 22, 0, 18},
        {18, 22, 0, 18},
        {28, 31, 0, 28},
    };
    return shapes[group];
}
