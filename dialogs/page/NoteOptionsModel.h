#pragma once
// The rules of the Footnote & Endnote dialog without its window: the footnote and endnote
// placement blocks, the kind being inserted or edited, and the choices its boxes offer for
// that kind.
#include "document/TNumberFormat.h"
#include "document/TSection.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr uint8_t kFootnoteKind = 1;
constexpr uint8_t kEndnoteKind = 2;
constexpr int32_t kMaxNoteStart = 16383;
// The note number formats, in the order "Number format" lists them.
constexpr std::array<TNumberFormat, 6> kNoteNumberFormats = {
    nfDecimal, nfUpperRoman, nfLowerRoman, nfUpperLetter, nfLowerLetter, nfNoteSymbols};

class NoteOptionsModel
{
public:
    void Init(const TNoteSettings &footnotes, const TNoteSettings &endnotes, uint8_t kind);

    uint8_t Kind() const { return kind_; }
    void KindChosen(uint8_t kind);
    TNoteSettings &Chosen() { return kind_ == kEndnoteKind ? Endnotes : Footnotes; }
    const TNoteSettings &Chosen() const { return kind_ == kEndnoteKind ? Endnotes : Footnotes; }

    // Footnotes: "Bottom of page", "Below text"; endnotes: "End of section", "End of document".
    std::vector<AnsiString> LocationTexts(uint8_t kind) const;
    int32_t LocationIndex(uint8_t kind) const;
    void LocationChosen(uint8_t kind, int32_t index);
    // Each format as the numbers 1 to 7 in it, then "...".
    std::vector<WideString> NumberFormatTexts() const;
    int32_t NumberFormatIndex() const;
    void NumberFormatChosen(int32_t index);
    // "Restart each page" only for footnotes.
    std::vector<AnsiString> NumberingTexts() const;
    int32_t NumberingIndex() const;
    void NumberingChosen(int32_t index);

    TNoteSettings Footnotes{};
    TNoteSettings Endnotes{};

private:
    uint8_t kind_ = kFootnoteKind;
};

// The Convert Notes dialog's three choices (footnotes to endnotes, endnotes to footnotes,
// swap): which are enabled, and the first enabled one preselected (-1 none).
struct TConvertNotesChoices
{
    std::array<bool, 3> Enabled{};
    int32_t Preselected = -1;
};
TConvertNotesChoices ConvertNotesChoices(bool hasFootnotes, bool hasEndnotes);
