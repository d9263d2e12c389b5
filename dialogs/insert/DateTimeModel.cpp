/*
 * Manages the date and time formats of each language and inserts a chosen one into a document.
 * SelectLanguage loads a language's entry into working members, the default and edit methods
 * change those, and Store writes them back and reloads the rows. Accept records the selected
 * format and the two flags and returns the settings. InsertDateTime does not use the model: it
 * finds the format by index in the options holder's settings and inserts either a field or plain
 * text.
 */
#include "dialogs/insert/DateTimeModel.h"

#include "document/EditOptions.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "editing/text/Typing.h"
#include "embedded/UITextIds.h"
#include "foundation/TMemory.h"
#include "foundation/languages/LanguageTags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/DateFormatLists.h"
#include "platform/DateTimePicture.h"
#include "proofing/autocorrect/TAutocorrectLangOptions.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

#include <algorithm>

namespace {

// Entry 0 stands for no change of case, and the order must match kCaseTexts, as one case index
// serves both tables.
constexpr const char16_t *kCaseWords[kCaseFormattingCount] = {u"", u"Upper", u"Lower", u"FirstCap",
                                                              u"Caps"};
constexpr int32_t kNoIndex = -1;
constexpr char16_t kNoBreakSpace = 0x00A0;
// Typing flags: spaces adjusted around the inserted words.
constexpr int32_t kTypeAdjustSpaces = 0x40;

int32_t DateCount(int32_t language)
{
    return DateFormatShape(DateFormatIndexForLanguage(language)).dateCount;
}

bool NoBreakSpacesFor(int32_t language)
{
    // With no manager installed the answer is no, and GetAutocorrectManager is not reached.
    if (!AutocorrectManagerSlot().Installed())
        return false;
    return (GetAutocorrectManager().GetLangOptions(language).RuleFlags & acrNoBreakSpaces) != 0;
}

constexpr const char *kCaseTexts[kCaseFormattingCount] = {
    "Original case", "UPPER CASE", "lower case", "First capital", "Title Case"};

} // namespace

const char *CaseFormattingText(int32_t caseIndex)
{
    return kCaseTexts[std::clamp(caseIndex, 0, kCaseFormattingCount - 1)];
}

WideString BuildDateTimeFieldSwitches(std::u16string_view picture, int32_t caseIndex)
{
    WideString switches = u"\\@ " + QuoteFieldArg(picture);
    // Case 0 or an index out of range adds no case switch; case 1 appends \* Upper after the
    // quoted picture.
    if (caseIndex > 0 && caseIndex < kCaseFormattingCount)
        switches += WideString(u" \\* ") + kCaseWords[caseIndex];
    return switches;
}

WideString RenderDateTime(double value, std::u16string_view picture, int32_t language,
                          int32_t caseIndex, bool noBreakSpaces)
{
    WideString text = platform::FormatDateTimePicture(value, picture, LanguageTagFromId(language));
    // Replaces every plain space of the formatted text, including those that come from the picture
    // itself.
    if (noBreakSpaces)
        std::replace(text.begin(), text.end(), u' ', kNoBreakSpace);
    if (caseIndex > 0 && caseIndex < kCaseFormattingCount)
        text = ApplyCaseSwitch(text, static_cast<uint8_t>(caseIndex));
    return text;
}

std::optional<UserMessage> CheckDateTimeFormat(std::u16string_view picture)
{
    if (picture.empty())
        return UserMessage{kTextThisValueCannotBeBlank, {}};
    return std::nullopt;
}

DateTimeModel::DateTimeModel(const TDateTimeFormatInfo &settings, int32_t userLanguage)
    : settings_(settings), userLanguage_(userLanguage)
{
    // The flag is a stored byte, so it is clamped before it can serve as an index into the case
    // tables.
    CaseIndex = std::clamp<int32_t>(settings.Flags[0], 0, kCaseFormattingCount - 1);
    UpdateAutomatically = settings.Flags[1] != 0;
}

void DateTimeModel::Load()
{
    const TLangDateTimeFormatInfo &entry = settings_.ForLanguage(language_, userLanguage_);
    overrides_ = entry.Overrides();
    dateIndex_ = entry.DateIndex();
    timeIndex_ = entry.TimeIndex();
    thirdIndex_ = entry.ThirdIndex();
    rows_.clear();
    const int32_t dates = DateCount(language_);
    // Dates and times share one numbering: an index below the language's date count is a date, any
    // other a time.
    for (auto &[picture, index] : entry.GetFormats(TLangDateTimeFormatInfo::kDateFormats |
                                                   TLangDateTimeFormatInfo::kTimeFormats))
        rows_.push_back({picture, index, index < dates});
}

void DateTimeModel::Store()
{
    // Replaces the whole entry with one built from the working members. Load then reads it back,
    // so the rows and indices show what the new entry reports. The selected row number is left
    // alone.
    settings_.ForLanguage(language_, userLanguage_) = TLangDateTimeFormatInfo(
        language_, overrides_, thirdIndex_, timeIndex_, dateIndex_, userLanguage_);
    Load();
}

void DateTimeModel::SelectLanguage(int32_t language)
{
    language_ = language;
    Load();
    // The first row is the fallback when no row carries the index that Accept stored for this
    // language.
    selected_ = 0;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Index == thirdIndex_)
            selected_ = static_cast<int32_t>(i);
}

void DateTimeModel::Select(int32_t row)
{
    if (row >= 0 && row < static_cast<int32_t>(rows_.size()))
        selected_ = row;
}

const char *DateTimeModel::DefaultMark(int32_t row) const
{
    // The row is not checked here, so the caller must pass one that exists.
    const int32_t index = rows_[row].Index;
    return index == dateIndex_ ? "D" : index == timeIndex_ ? "T" : "";
}

bool DateTimeModel::IsRegional(int32_t row) const
{
    // A row out of range counts as not regional; EditEnabled therefore tests for an empty list
    // itself.
    return row >= 0 && row < static_cast<int32_t>(rows_.size()) &&
           rows_[row].Index < kRegionalDateFormats;
}

bool DateTimeModel::DefaultDateEnabled() const
{
    // True only for a date row that is not yet the default, so MakeDefaultDate does nothing on a
    // time row or on the present default.
    return !rows_.empty() && rows_[selected_].IsDate && rows_[selected_].Index != dateIndex_;
}

bool DateTimeModel::DefaultTimeEnabled() const
{
    return !rows_.empty() && !rows_[selected_].IsDate && rows_[selected_].Index != timeIndex_;
}

bool DateTimeModel::EditEnabled() const
{
    return !rows_.empty() && !IsRegional(selected_);
}

bool DateTimeModel::RestoreEnabled() const
{
    // Asks a temporary entry built from the working members, which leaves settings_ untouched.
    return TLangDateTimeFormatInfo(language_, overrides_, thirdIndex_, timeIndex_, dateIndex_,
                                   userLanguage_)
        .IsCustomized();
}

void DateTimeModel::MakeDefaultDate()
{
    if (!DefaultDateEnabled())
        return;
    dateIndex_ = rows_[selected_].Index;
    Store();
}

void DateTimeModel::MakeDefaultTime()
{
    if (!DefaultTimeEnabled())
        return;
    timeIndex_ = rows_[selected_].Index;
    Store();
}

void DateTimeModel::EditSelected(const WideString &picture)
{
    if (!EditEnabled() || picture.empty())
        return;
    const int32_t index = rows_[selected_].Index;
    // The overrides are addressed by the format's index, not by its row number.
    if (index < static_cast<int32_t>(overrides_.size()))
        overrides_[index] = picture;
    Store();
}

void DateTimeModel::Restore()
{
    overrides_.clear();
    // The cleared indices go through Store, whose reload replaces them with whatever the fresh
    // entry reports.
    dateIndex_ = timeIndex_ = thirdIndex_ = kNoIndex;
    Store();
    // Clamped only after Store, because that rebuilds the rows. An empty list gives -1 here, which
    // the next line raises to 0.
    selected_ = std::min<int32_t>(selected_, static_cast<int32_t>(rows_.size()) - 1);
    selected_ = std::max(selected_, 0);
}

TDateTimeFormatInfo DateTimeModel::Accept()
{
    // The selected format becomes the third index, where SelectLanguage looks for it next time.
    // Without rows the language's entry stays as it is.
    if (!rows_.empty()) {
        thirdIndex_ = rows_[selected_].Index;
        Store();
    }
    // Same byte order as the constructor reads: the case first, then automatic updating.
    settings_.Flags = {static_cast<uint8_t>(CaseIndex), static_cast<uint8_t>(UpdateAutomatically)};
    return settings_;
}

void InsertDateTime(TDoc &doc, const DateTimeInsertion &insertion, double value)
{
    TOptionsHolder &options = GetOptionsHolder();
    TDateTimeFormatInfo &settings = options.DateTime;
    const TLangDateTimeFormatInfo &entry =
        settings.ForLanguage(insertion.Language, options.Environment.userLanguage);
    WideString picture;
    for (auto &[format, index] : entry.GetFormats(TLangDateTimeFormatInfo::kDateFormats |
                                                  TLangDateTimeFormatInfo::kTimeFormats))
        if (index == insertion.FormatIndex)
            picture = format;
    // An index that the language's list does not contain leaves the picture empty, and the
    // document is not touched.
    if (picture.empty())
        return;
    const int32_t caseIndex = std::clamp<int32_t>(settings.Flags[0], 0, kCaseFormattingCount - 1);
    const int32_t savedLanguage = doc.DefaultLanguage;
    // Both ways of inserting run with the chosen language as the document's default; the former
    // one is put back after the block, once the inserting scope has ended.
    doc.DefaultLanguage = insertion.Language;
    {
        StateFlagScope inserting(doc, {sfInsertingDateTime});
        if (settings.Flags[1] != 0) {
            // The field's type follows the same split as the model's rows, dates being the indices
            // below the date count.
            uint8_t type = insertion.FormatIndex < DateCount(insertion.Language) ? ftDate : ftTime;
            // The field receives the picture and case as switches but not value, which only the
            // plain text branch uses.
            Perform(doc,
                    TInsertFieldOfKindRequest{
                        .Type = type, .Switches = BuildDateTimeFieldSwitches(picture, caseIndex)});
        } else {
            const WideString text = RenderDateTime(value, picture, insertion.Language, caseIndex,
                                                   NoBreakSpacesFor(insertion.Language));
            TMemory memory;
            // The length is in bytes, so ten characters are appended as 20.
            memory.Append(text.data(), static_cast<int32_t>(text.size() * sizeof(char16_t)));
            int32_t flags = (options.Edit.Flags & kEditFlagSmartCutPaste) ? kTypeAdjustSpaces : 0;
            Perform(doc, TTypeTextRequest{&memory, flags});
        }
    }
    doc.DefaultLanguage = savedLanguage;
}
