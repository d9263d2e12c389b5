#pragma once
// How one printer prints on both sides of a sheet, as the user described it once: a duplex
// unit (and its binding), or how sheets are fed and delivered so that the program can
// print one side of the stack, have it put back, and print the other. Kept for all
// printers as one list of lines, a printer's name followed by its three digits, most
// recently edited first (the "PrnDuplexInfoEx" setting, lines joined by "||").
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

enum TTwoSidedFeed : uint8_t
{
    tfReverseFaceDown = 0,
    tfFrontFaceDown = 1,
    tfReverseFaceUp = 2,
    tfFrontFaceUp = 3,
};
constexpr uint8_t kFeedPrintsFront = 1;  // feed bit 0: prints on the front of fed sheets
constexpr uint8_t kFeedOutputFaceUp = 2; // feed bit 1

enum TDuplexBinding : uint8_t
{
    dbBook = 0,
    dbTablet = 1,
};

struct TTwoSidedOptions
{
    uint8_t Duplex = 0;
    uint8_t Binding = dbBook;
    uint8_t Feed = tfReverseFaceDown;
    bool operator==(const TTwoSidedOptions &) const = default;
};

// Three digits; a missing or short text reads as "000".
TTwoSidedOptions ParseTwoSidedOptions(const AnsiString &digits);
AnsiString FormatTwoSidedOptions(const TTwoSidedOptions &options);

class TwoSidedOptionsList
{
public:
    // From the setting's text, "||" separating the lines.
    static TwoSidedOptionsList FromSetting(const AnsiString &text);
    AnsiString ToSetting() const;

    std::optional<TTwoSidedOptions> Find(const AnsiString &printer) const;
    // The printer's entry moves to the top with the new digits.
    void Store(const AnsiString &printer, const TTwoSidedOptions &options);

private:
    std::vector<AnsiString> lines_;
};
