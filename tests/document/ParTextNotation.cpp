/*
 * Turns the brace notation of the tests into paragraph content and back. One parser walks the
 * string and hands text runs and codes to two callbacks, so the buffer and paragraph overloads
 * differ only in what they append to. ToNotation walks the items of a buffer in order and writes
 * the same form.
 */
#include "ParTextNotation.h"

#include <stdexcept>

namespace {

template <class AppendText, class AppendCode>
void ParseNotation(const std::string &notation, AppendText &&text, AppendCode &&code)
{
    for (size_t i = 0; i < notation.size();) {
        if (notation[i] != '{') {
            size_t end = notation.find('{', i);
            // Without a further brace, end is npos; the count is then huge and substr stops at the
            // end of the string.
            std::string run = notation.substr(i, end - i);
            text(std::u16string(run.begin(), run.end()));
            i = end == std::string::npos ? notation.size() : end;
            continue;
        }
        size_t eq = notation.find('=', i);
        size_t close = notation.find('}', i);
        // Both searches start at the brace, so "{5}{1=2}" finds its '=' behind the first '}' and
        // is rejected.
        if (eq == std::string::npos || close == std::string::npos || eq > close)
            throw std::invalid_argument("bad notation: " + notation);
        int n = std::stoi(notation.substr(i + 1, eq - i - 1));
        // Parsed wide so that negative and large unsigned values both fit: -1 is stored as
        // 0xFFFFFFFF, and ToNotation prints it as -1 again.
        long long v = std::stoll(notation.substr(eq + 1, close - eq - 1));
        code(static_cast<uint8_t>(n), static_cast<uint32_t>(v));
        i = close + 1;
    }
}

} // namespace

void AppendNotation(TMemory &buffer, const std::string &notation)
{
    ParseNotation(
        notation, [&](const std::u16string &s) { buffer.AppendWideString(s); },
        [&](uint8_t n, uint32_t v) { AppendInlineCode(buffer, n, v); });
}

void AppendNotation(TPar &par, const std::string &notation)
{
    ParseNotation(
        notation, [&](const std::u16string &s) { par.AppendText(s); },
        [&](uint8_t n, uint32_t v) { par.AppendCode(n, v); });
}

std::string ToNotation(const TMemory &buffer)
{
    std::string out;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(buffer, pos, item)) {
        if (item.IsCode) {
            out += "{" + std::to_string(item.Code) + "=" +
                   std::to_string(static_cast<int32_t>(item.Value)) + "}";
            continue;
        }
        // Positions count bytes, two to a unit; the cast to char keeps only ASCII intact.
        for (int32_t b = item.Pos; b < item.Pos + item.Bytes; b += 2)
            out += static_cast<char>(UnitAt(buffer.Data(), b));
    }
    return out;
}
