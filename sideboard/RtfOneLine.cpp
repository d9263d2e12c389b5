/*
 * Saves a document as RTF into memory and rewrites that text without line breaks. RtfOneLine
 * copies characters one by one and, at each break, looks back at the output so far to decide what
 * has to replace it.
 */
#include "sideboard/RtfOneLine.h"

#include "document/TDocFormat.h"
#include "files/SaveStateFlags.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "foundation/TMemory.h"

#include <cctype>

namespace {

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Whether the text so far ends inside a control word (a backslash, letters and an
// optional number).
bool EndsControlWord(const AnsiString &text)
{
    // Scans backwards over digits and minus signs, then letters, then expects a backslash: "\b0"
    // passes, "word 12" does not.
    size_t i = text.size();
    while (i > 0 && (std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '-'))
        --i;
    const size_t letters = i;
    while (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1])))
        --i;
    return i < letters && i > 0 && text[i - 1] == '\\';
}

} // namespace

AnsiString RtfOneLine(std::string_view rtf)
{
    AnsiString out;
    out.reserve(rtf.size());
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (!IsLineBreak(c)) {
            out.push_back(c);
            continue;
        }
        if (!out.empty() && out.back() == '\\' && !EndsControlWord(out)) {
            // The backslash becomes the space and "\par" goes in before it, so "a\" turns into
            // "a\par ".
            out.back() = ' ';
            out.insert(out.size() - 1, "\\par");
        } else if (EndsControlWord(out)) {
            out.push_back(' ');
        }
        // CR LF counts as a single break.
        if (c == '\r' && i + 1 < rtf.size() && rtf[i + 1] == '\n')
            ++i;
    }
    return out;
}

AnsiString DocumentAsRtfLine(TDoc &doc)
{
    TMemory target;
    TDocSavingOptions options;
    options.Target = kSaveToMemory;
    options.TargetBuffer = &target;
    options.Format = dfRtf;
    options.Flags = SaveFlagCopy | SaveFlagNoInformation;
    if (!SaveDocument(doc, options).Succeeded)
        return {};
    return RtfOneLine(
        std::string_view(reinterpret_cast<const char *>(target.Data()), size_t(target.Size())));
}
