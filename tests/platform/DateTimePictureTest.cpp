// Dates and times written with the Windows picture letters.
#include "platform/DateTimePicture.h"

#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// 15 December 2026, 14:05:09 and 09:05:09.
constexpr double kAfternoon = 46371.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0;
// The whole part counts days and the fraction is the time: 32709 of 86400 seconds, about 0.3786.
// The one-digit hour shows whether "hh" adds a zero.
constexpr double kMorning = 46371.0 + (9 * 3600 + 5 * 60 + 9) / 86400.0;

TEST(DateTimePicture, PictureLettersInEnglish)
{
    // Two quotes inside quoted text stand for one, and an unclosed quote runs to the end. In -1.25
    // the day is -1, but the fraction still counts forwards, which gives 06:00.
    struct Case
    {
        double value;
        std::u16string picture;
        std::u16string text;
    } cases[] = {
        {kAfternoon, u"d/M/yy", u"15/12/26"},
        {kAfternoon, u"dd MMMM yyyy", u"15 December 2026"},
        {kAfternoon, u"ddd, dd-MMM-y", u"Tue, 15-Dec-26"},
        {kAfternoon, u"dddd", u"Tuesday"},
        {kAfternoon, u"HH:mm:ss", u"14:05:09"},
        {kAfternoon, u"h:m:s tt", u"2:5:9 PM"},
        {kMorning, u"hh:mm t", u"09:05 A"},
        {kAfternoon, u"'le' d 'o''clock' MM", u"le 15 o'clock 12"},
        {kAfternoon, u"yyyy-MM-dd 'open", u"2026-12-15 open"},
        {46023.0, u"d MMM yyyy", u"1 Jan 2026"},
        {-1.25, u"yyyy-MM-dd HH:mm", u"1899-12-29 06:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::FormatDateTimePicture(c.value, c.picture, "en-US"), c.text)
            << platform::WideToUtf8(c.picture);
}

TEST(DateTimePicture, NamesComeFromTheLanguage)
{
    EXPECT_EQ(platform::FormatDateTimePicture(kAfternoon, u"dddd d MMMM", "fr-FR"),
              u"mardi 15 décembre");
    // Only the language differs from the calls above, so the month name cannot come from the
    // system's locale.
    EXPECT_EQ(platform::FormatDateTimePicture(kAfternoon, u"MMMM", "de-DE"), u"Dezember");
    // The locale's own short date for the user's first format.
    EXPECT_FALSE(platform::FormatDateTimePicture(kAfternoon, u"ddddd", "en-US").empty());
}

TEST(DateTimePicture, ValuesOutsideTheCalendarGiveNothing)
{
    // Comparisons with NaN are false, so a check for too small or too large does not catch it.
    for (double value : {1e12, -1e12, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(platform::FormatDateTimePicture(value, u"yyyy", "en-US"), u"");
}

} // namespace
