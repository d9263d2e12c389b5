/*
 * Fills placeholders in one pass over the format, with a running argument number that an explicit
 * index resets. Inserted arguments are not scanned again, so a "%" inside one stays as it is.
 */
#include "foundation/text/TextArgs.h"

#include "foundation/text/UITextCatalogue.h"

#include <cctype>

AnsiString FillTextArgs(const AnsiString &format, const std::vector<AnsiString> &args)
{
    AnsiString result;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            result += format[i];
            continue;
        }
        size_t j = i + 1;
        size_t index = 0;
        // Up to three digits count as an index, and just when ":" follows. The index starts at 0:
        // "%1:s %s" with a, b, c gives "b c".
        while (j < format.size() && j < i + 4 &&
               std::isdigit(static_cast<unsigned char>(format[j])))
            index = index * 10 + (format[j++] - '0');
        bool indexed = j > i + 1 && j < format.size() && format[j] == ':';
        if (indexed)
            ++j;
        else
            j = i + 1;
        char spec = j < format.size() ? format[j] : '\0';
        if (spec == 's' || spec == 'd' || spec == 'g') {
            if (indexed)
                next = index;
            if (next < args.size())
                result += args[next];
            ++next;
            i = j;
        } else if (spec == '%' && !indexed) {
            result += '%';
            i = j;
        } else {
            // An unknown placeholder keeps its "%", and the characters after it follow as plain
            // text.
            result += format[i];
        }
    }
    return result;
}

AnsiString FormatUIText(int32_t textId, const std::vector<AnsiString> &args)
{
    return FillTextArgs(GetUIText(textId), args);
}
