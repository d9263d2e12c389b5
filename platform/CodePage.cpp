#include "platform/CodePage.h"

#include "platform/LittleEndian.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace platform {

namespace {

// UTF-16 travels through iconv as little-endian bytes, assembled and split here so that
// the host byte order never matters.
constexpr const char *kUtf16 = "UTF-16LE";
constexpr char16_t kReplacement = 0xFFFD;

struct IconvCodePage
{
    int32_t codePage;
    const char *name;
};

constexpr IconvCodePage kCodePages[] = {
    {437, "CP437"},   {850, "CP850"},   {866, "CP866"},
    {874, "CP874"},   {932, "CP932"},   {936, "CP936"},
    {949, "CP949"},   {950, "CP950"},   {1250, "CP1250"},
    {1251, "CP1251"}, {1252, "CP1252"}, {1253, "CP1253"},
    {1254, "CP1254"}, {1255, "CP1255"}, {1256, "CP1256"},
    {1257, "CP1257"}, {1258, "CP1258"}, {kMacRomanCodePage, "MACINTOSH"},
};

struct CharSetCodePage
{
    int32_t charSet;
    int32_t codePage;
};

// The sets whose code page Windows knows; the rest read as the user's code page, 1252.
// The Mac sets of East Asian text encode as their Windows neighbours do, so Japanese,
// Korean and Chinese written on a Mac read as text, not as Latin letters.
constexpr CharSetCodePage kCharSetCodePages[] = {
    {78, 932},   {79, 949},   {80, 936},   {81, 950},   {128, 932},  {129, 949},
    {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
    {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

const char *IconvName(int32_t codePage)
{
    for (const IconvCodePage &entry : kCodePages) {
        if (entry.codePage == codePage)
            return entry.name;
    }
    return nullptr;
}

class Converter
{
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Runs all of input through the converter into output. Where iconv refuses the input
    // (EILSEQ, or EINVAL for a cut-off sequence at the end), whatever the converter still
    // holds is written first, then substitute(position, bytesLeft, output) writes the stand-in
    // and returns how many input bytes (at least one) it stands for.
    template <class Substitute>
    void Run(std::string_view input, std::string &output, Substitute substitute)
    {
        char *in = const_cast<char *>(input.data()); // iconv's signature; it only reads
        size_t inLeft = input.size();
        for (;;) {
            const bool flushing = inLeft == 0;
            int error = Step(flushing ? nullptr : &in, &inLeft, output);
            if (error == E2BIG)
                continue;
            if (flushing)
                return;
            if (error != 0) {
                Step(nullptr, nullptr, output);
                size_t used = std::max<size_t>(1, std::min(inLeft, substitute(in, inLeft, output)));
                in += used;
                inLeft -= used;
            }
        }
    }

private:
    // One iconv call into a fixed buffer, appended to output; returns errno or 0.
    int Step(char **in, size_t *inLeft, std::string &output)
    {
        char buffer[4096];
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd_, in, inLeft, &out, &outLeft);
        int error = result == static_cast<size_t>(-1) ? errno : 0;
        output.append(buffer, static_cast<size_t>(out - buffer));
        return error;
    }

    iconv_t cd_;
};

void AppendUnit(std::string &bytes, char16_t unit)
{
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
}

char16_t UnitAt(const char *p)
{
    return static_cast<char16_t>(ReadLittleEndian16(p));
}

bool IsHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

int32_t CodePageOfCharSet(int32_t charSet)
{
    for (const CharSetCodePage &entry : kCharSetCodePages)
        if (entry.charSet == charSet)
            return entry.codePage;
    return 1252;
}

bool IsSupportedCodePage(int32_t codePage)
{
    return IconvName(codePage) != nullptr;
}

std::optional<WideString> CodePageToWide(int32_t codePage, std::string_view bytes)
{
    const char *name = IconvName(codePage);
    if (!name)
        return std::nullopt;
    return CharsetToWide(name, bytes);
}

std::optional<WideString> CharsetToWide(const std::string &charset, std::string_view bytes)
{
    Converter converter(kUtf16, charset.c_str());
    if (!converter.ok())
        return std::nullopt;
    std::string utf16;
    utf16.reserve(bytes.size() * 2);
    converter.Run(bytes, utf16, [](const char *, size_t, std::string &out) -> size_t {
        AppendUnit(out, kReplacement);
        return 1;
    });
    WideString text;
    text.reserve(utf16.size() / 2);
    for (size_t i = 0; i + 1 < utf16.size(); i += 2)
        text.push_back(UnitAt(&utf16[i]));
    return text;
}

std::optional<AnsiString> WideToCodePage(int32_t codePage, std::u16string_view text,
                                         char defaultChar, bool *usedDefault)
{
    if (usedDefault)
        *usedDefault = false;
    const char *name = IconvName(codePage);
    if (!name)
        return std::nullopt;
    Converter converter(name, kUtf16);
    if (!converter.ok())
        return std::nullopt;
    std::string utf16;
    utf16.reserve(text.size() * 2);
    for (char16_t unit : text)
        AppendUnit(utf16, unit);
    AnsiString result;
    result.reserve(text.size());
    converter.Run(utf16, result, [&](const char *at, size_t left, std::string &out) -> size_t {
        out.push_back(defaultChar);
        if (usedDefault)
            *usedDefault = true;
        bool pair = left >= 4 && IsHighSurrogate(UnitAt(at)) && IsLowSurrogate(UnitAt(at + 2));
        return pair ? 4 : 2;
    });
    return result;
}

} // namespace platform
