#pragma once
// A line of WordArt (text drawn as a shape) made into an SVG picture of the shape's box,
// filled with one colour: upright or upside down the text's outline is stretched over the
// box; turned otherwise, the box is what the turned text covers, and the text keeps its
// own proportions, as large as fits. The document model has no text effects, so such a shape is
// kept as what it shows, the way a diagonal "DRAFT" watermark behind the text is printed.
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

struct WordArtText
{
    QString text;
    QString fontFamily;
    uint32_t fillColor = 0; // 0x00BBGGRR
    double fillOpacity = 1; // 0 clear .. 1 solid
    double rotation = 0;    // degrees clockwise
    // The shape's box on the page, twips.
    int32_t width = 0;
    int32_t height = 0;
};

// The SVG bytes; nothing for empty text, an empty box, or where no fonts can be read (no
// GUI application).
std::optional<std::string> DrawWordArt(const WordArtText &art);
