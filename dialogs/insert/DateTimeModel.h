#pragma once
// The rules of the Date & Time and Edit Date/Time Format dialogs without their windows:
// a language's format list (date formats, then time formats, the user's own texts in
// place of built-in ones), the default date and time formats, the case formatting and
// whether a field is inserted; and the insertion itself: a DATE or TIME field whose \@
// picture is the chosen format, or the date as text.
#include "foundation/text/TDateTimeFormatInfo.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TDoc;

// Set while a date or time is inserted in a language of its own (a document state flag).
constexpr uint8_t sfInsertingDateTime = 46;
constexpr int32_t kMaxDateTimeFormatLength = 100;
// Formats 0 and 1: the short and long date formats of the system's regional settings.
constexpr int32_t kRegionalDateFormats = 2;
// The "DateTime" flags: byte 0 the case formatting, byte 1 whether a field is inserted.
constexpr int32_t kCaseFormattingCount = 5;

// The case list's entries: "Original case" and the four case switches.
const char *CaseFormattingText(int32_t caseIndex);

// The switches of a DATE or TIME field showing picture: \@ "picture", then the case word
// (Upper, Lower, FirstCap, Caps) unless caseIndex is 0 ("Original case").
WideString BuildDateTimeFieldSwitches(std::u16string_view picture, int32_t caseIndex);
// The date and time value (days since 30 December 1899) written with picture in the
// language, the case formatting applied; blanks become no-break spaces when asked.
WideString RenderDateTime(double value, std::u16string_view picture, int32_t language,
                          int32_t caseIndex, bool noBreakSpaces);

// The Edit Date/Time Format dialog's OK check: a blank format is refused.
std::optional<UserMessage> CheckDateTimeFormat(std::u16string_view picture);

struct DateTimeFormatRow
{
    WideString Picture;
    int32_t Index = 0; // in the language's built-in list
    bool IsDate = true;
};

class DateTimeModel
{
public:
    DateTimeModel(const TDateTimeFormatInfo &settings, int32_t userLanguage);

    // Loads the language's formats; the row of its last used format is chosen.
    void SelectLanguage(int32_t language);
    int32_t Language() const { return language_; }
    const std::vector<DateTimeFormatRow> &Rows() const { return rows_; }
    int32_t Selected() const { return selected_; }
    void Select(int32_t row);
    int32_t DateIndex() const { return dateIndex_; }
    int32_t TimeIndex() const { return timeIndex_; }

    // The "D" or "T" of the first column: the language's default date or time format.
    const char *DefaultMark(int32_t row) const;
    // The regional short and long date formats carry a picture and cannot be edited.
    bool IsRegional(int32_t row) const;

    bool DefaultDateEnabled() const;
    bool DefaultTimeEnabled() const;
    bool EditEnabled() const;
    bool RestoreEnabled() const;
    void MakeDefaultDate();
    void MakeDefaultTime();
    // The selected format gets the user's own text.
    void EditSelected(const WideString &picture);
    // Drops the language's changes.
    void Restore();

    int32_t CaseIndex = 0;
    bool UpdateAutomatically = false;

    // OK: the selected format becomes the language's last used one; the settings to keep.
    TDateTimeFormatInfo Accept();
    // The settings as edited so far.
    const TDateTimeFormatInfo &Settings() const { return settings_; }

private:
    void Store();
    void Load();

    TDateTimeFormatInfo settings_;
    int32_t userLanguage_;
    int32_t language_ = 0;
    std::vector<WideString> overrides_;
    int32_t dateIndex_ = 0, timeIndex_ = 0, thirdIndex_ = 0;
    std::vector<DateTimeFormatRow> rows_;
    int32_t selected_ = 0;
};

// What an insertion puts at the caret: the format at index of the language's list (built-in
// index), as a field or as text as the settings say.
struct DateTimeInsertion
{
    int32_t Language = 0;
    int32_t FormatIndex = 0;
};
// Inserts at the caret of doc with the program's date and time settings; the document's
// language is the insertion's language meanwhile. value is the date and time to write
// when text is inserted.
void InsertDateTime(TDoc &doc, const DateTimeInsertion &insertion, double value);
