#pragma once
// The "File Conversion" dialog's rules: the encoding (and, when saving, the line ends)
// chosen for a plain text file, and the preview of the text in the chosen encoding.
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

enum TTextConversionDirection : uint8_t
{
    tcdOpening = 0,
    tcdSaving = 1,
};

constexpr int32_t kTextEncodingCount = 12;
constexpr int32_t kLineEndStyleCount = 4;
// The preview stops after this many characters of the text.
constexpr size_t kMaxPreviewLength = 64000;

// The UI texts of the encodings, by encoding index.
const std::array<const char *, kTextEncodingCount> &TextEncodingNames();
// The UI texts of the line-end styles, by TLineEndStyle.
const std::array<const char *, kLineEndStyleCount> &LineEndStyleNames();

// Every CR or LF becomes CR LF; CR LF and LF CR count as one break, two equal ones as two.
WideString NormalisePreviewBreaks(std::u16string_view text);

class TextConversionModel
{
public:
    // Opening: the file's bytes after any byte-order mark.
    static TextConversionModel ForOpening(std::string_view bytes, int32_t encoding);
    // Saving: the document's text.
    static TextConversionModel ForSaving(std::u16string_view text, int32_t encoding,
                                         uint8_t lineEnd);

    TTextConversionDirection Direction() const { return direction_; }
    int32_t Encoding() const { return encoding_; }
    void SelectEncoding(int32_t encoding);
    uint8_t LineEnd() const { return lineEnd_; }
    void SetLineEnd(uint8_t lineEnd) { lineEnd_ = lineEnd; }

    // The text as it reads (opening) or will be written (saving) in the chosen encoding.
    WideString Preview() const;

private:
    TextConversionModel(TTextConversionDirection direction, int32_t encoding, uint8_t lineEnd);

    TTextConversionDirection direction_;
    int32_t encoding_;
    uint8_t lineEnd_;
    std::string_view bytes_;
    std::u16string_view text_;
};
