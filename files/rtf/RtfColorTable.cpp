// The colour table: ";"-ended entries, an entry without components being automatic.
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

namespace {

// Appends one colour per semicolon, so a colour's place in Colors is its number in the table. An
// entry that is not closed by a semicolon is not stored.
void ReadColorTable(RtfReader &reader, int32_t)
{
    TLoadContext &context = reader.Context;
    bool hasComponents = false;
    int32_t rgb[3] = {0, 0, 0};
    while (context.ReadPos < context.End) {
        uint8_t *p = context.ReadPos;
        if (IsRtfControlWordStart(p, context.End)) {
            const int32_t keyword = reader.TakeControlWord();
            hasComponents = true;
            const int32_t component = keyword == RtfKeyword("red")     ? 0
                                      : keyword == RtfKeyword("green") ? 1
                                      : keyword == RtfKeyword("blue")  ? 2
                                                                       : -1;
            // Only the low byte of a value is kept, so 256 becomes 0.
            if (component >= 0)
                rgb[component] = RtfParamValue(reader.Token) & 0xFF;
        } else if (*p == ';') {
            reader.Advance(1);
            // Red is the lowest byte: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
            // A lone semicolon gives the automatic colour.
            reader.Colors.push_back(hasComponents ? rgb[0] | rgb[1] << 8 | rgb[2] << 16
                                                  : kAutoColor);
            // Reset for each entry, or a component left out would take the previous colour's
            // value.
            hasComponents = false;
            rgb[0] = rgb[1] = rgb[2] = 0;
        } else if (*p == '}') {
            reader.Advance(1);
            break;
        } else
            reader.Advance(*p == '\\' ? 2 : 1);
        LoaderRefillIfNeeded(context);
    }
}

} // namespace

void AddRtfColorTableHandlers(RtfHandlerTable &table)
{
    table.Destinations[RtfKeyword("colortbl")] = ReadColorTable;
}
