/*
 * Translates between stored note settings and the list positions a dialog shows. Init copies both
 * settings blocks, the setters change those copies, and the caller reads them back from the public
 * members. Location calls name the kind they mean, whereas number format and numbering go through
 * Chosen() and so depend on the current kind. Setters ignore an index outside their list.
 */
#include "dialogs/page/NoteOptionsModel.h"

#include "document/fields/FieldCodes.h"

#include <algorithm>

namespace {

constexpr int32_t kSampleCount = 7;
// Positions and place texts are parallel arrays: one list index picks from both, so their orders
// must agree.
constexpr std::array<int32_t, 2> kFootnotePositions = {npBottomOfPage, npBeneathText};
constexpr std::array<int32_t, 2> kEndnotePositions = {npEndOfSection, npEndOfDocument};
constexpr std::array<const char *, 2> kFootnotePlaces = {"Bottom of page", "Below text"};
constexpr std::array<const char *, 2> kEndnotePlaces = {"End of section", "End of document"};
// The list index is stored directly as the restart value, so this order cannot change on its own.
constexpr std::array<const char *, 3> kNumberingTexts = {"Continuous", "Restart each section",
                                                         "Restart each page"};

const std::array<int32_t, 2> &PositionsOf(uint8_t kind)
{
    return kind == kEndnoteKind ? kEndnotePositions : kFootnotePositions;
}

} // namespace

void NoteOptionsModel::Init(const TNoteSettings &footnotes, const TNoteSettings &endnotes,
                            uint8_t kind)
{
    Footnotes = footnotes;
    Endnotes = endnotes;
    kind_ = kind == kEndnoteKind ? kEndnoteKind : kFootnoteKind;
}

void NoteOptionsModel::KindChosen(uint8_t kind)
{
    kind_ = kind == kEndnoteKind ? kEndnoteKind : kFootnoteKind;
}

std::vector<AnsiString> NoteOptionsModel::LocationTexts(uint8_t kind) const
{
    const auto &texts = kind == kEndnoteKind ? kEndnotePlaces : kFootnotePlaces;
    return {texts.begin(), texts.end()};
}

int32_t NoteOptionsModel::LocationIndex(uint8_t kind) const
{
    const auto &positions = PositionsOf(kind);
    const int32_t position = (kind == kEndnoteKind ? Endnotes : Footnotes).Position;
    const auto it = std::find(positions.begin(), positions.end(), position);
    // A position that this kind does not offer shows as the first entry, but the stored value
    // stays until another is chosen.
    return it == positions.end() ? 0 : int32_t(it - positions.begin());
}

void NoteOptionsModel::LocationChosen(uint8_t kind, int32_t index)
{
    if (index >= 0 && index < int32_t(PositionsOf(kind).size()))
        (kind == kEndnoteKind ? Endnotes : Footnotes).Position = PositionsOf(kind)[index];
}

std::vector<WideString> NoteOptionsModel::NumberFormatTexts() const
{
    std::vector<WideString> texts;
    for (TNumberFormat format : kNoteNumberFormats) {
        WideString text;
        // For decimals this builds "1, 2, 3, 4, 5, 6, 7, "; the trailing separator leads into the
        // dots.
        for (int32_t n = 1; n <= kSampleCount; ++n)
            text += FormatNumberByNumberingType(n, format) + u", ";
        texts.push_back(text + u"...");
    }
    return texts;
}

int32_t NoteOptionsModel::NumberFormatIndex() const
{
    const auto it =
        std::find(kNoteNumberFormats.begin(), kNoteNumberFormats.end(), Chosen().NumberFormat);
    return it == kNoteNumberFormats.end() ? 0 : int32_t(it - kNoteNumberFormats.begin());
}

void NoteOptionsModel::NumberFormatChosen(int32_t index)
{
    if (index >= 0 && index < int32_t(kNoteNumberFormats.size()))
        Chosen().NumberFormat = kNoteNumberFormats[index];
}

std::vector<AnsiString> NoteOptionsModel::NumberingTexts() const
{
    // nrEachPage serves as a count here: it cuts the list just before the entry with that index.
    const size_t count = kind_ == kFootnoteKind ? kNumberingTexts.size() : nrEachPage;
    return {kNumberingTexts.begin(), kNumberingTexts.begin() + count};
}

int32_t NoteOptionsModel::NumberingIndex() const
{
    // With two texts, a stored restart of 2 gives min(2, 1) = 1, so the box always has an entry to
    // select.
    return std::min<int32_t>(Chosen().Restart, int32_t(NumberingTexts().size()) - 1);
}

void NoteOptionsModel::NumberingChosen(int32_t index)
{
    if (index >= 0 && index < int32_t(NumberingTexts().size()))
        Chosen().Restart = uint8_t(index);
}

TConvertNotesChoices ConvertNotesChoices(bool hasFootnotes, bool hasEndnotes)
{
    TConvertNotesChoices choices;
    choices.Enabled = {hasFootnotes, hasEndnotes, hasFootnotes && hasEndnotes};
    // The loop stops once a choice is preselected. Endnotes alone give {false, true, false} and
    // preselect 1.
    for (size_t i = 0; i < choices.Enabled.size() && choices.Preselected < 0; ++i)
        if (choices.Enabled[i])
            choices.Preselected = int32_t(i);
    return choices;
}
