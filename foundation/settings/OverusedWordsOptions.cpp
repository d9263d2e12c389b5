/*
 * Loads and stores the overused words settings and turns the compressed word lists into one object
 * per primary language. The Parsed flag decides which form counts: while it is false the raw bytes
 * in CustomData do, afterwards the objects in Languages do. GetOverusedWordsData is the one place
 * that switches from the first form to the second, and reading the section switches back. The
 * parser and the writer share one record layout and have to be changed together.
 */
#include "foundation/settings/OverusedWordsOptions.h"

#include "foundation/TMemory.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/languages/LanguageCodePages.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/CodePage.h"
#include "platform/LittleEndianView.h"
#include "platform/Unicode.h"

#include <array>

namespace {

// The low ten bits of a Windows language id name the primary language, so 0x0409 and 0x0809 both
// become 0x09 and share one set of lists.
constexpr int32_t kPrimaryMask = 0x3FF;
// Files of this version and older hold the lists in their language's ANSI code page.
constexpr int32_t kLastVersionWithAnsiLists = 40402001;
constexpr size_t kMaxInflatedSize = 64 << 20;
constexpr std::u16string_view kLineBreak = u"\r\n";

// Empty text gives no lines, and a break at the very end adds none: "a\r\nb\r\n" gives "a" and
// "b". A blank line in the middle is kept as an empty entry.
std::vector<WideString> SplitLines(const WideString &text)
{
    std::vector<WideString> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(kLineBreak, start);
        // Without a further break, end is npos and the length is larger than what is left, so
        // substr takes the rest of the text.
        lines.push_back(text.substr(start, end - start));
        start = end == WideString::npos ? text.size() : end + kLineBreak.size();
    }
    return lines;
}

WideString JoinLines(const std::vector<WideString> &lines)
{
    WideString text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? WideString() : WideString(kLineBreak)) + lines[i];
    return text;
}

// Records of a language id and four texts (user inflected forms, user homophones, ignored
// pairs, unwanted words and phrases); nothing when the block is damaged.
std::vector<std::unique_ptr<TOverusedWords_LangData>> ParseCustomData(std::string_view block,
                                                                      bool ansiTexts)
{
    std::vector<std::unique_ptr<TOverusedWords_LangData>> languages;
    platform::LittleEndianView view(block);
    size_t pos = 0;
    // A record is a 4-byte id and four texts, each a 4-byte length with its bytes, so a language
    // with four empty texts takes 20 bytes.
    while (view.ok() && pos < view.Size()) {
        const int32_t language = view.S32(pos);
        pos += 4;
        std::array<std::vector<WideString>, 4> texts;
        for (std::vector<WideString> &text : texts) {
            const size_t length = view.U32(pos);
            const std::string_view bytes = view.Sub(pos + 4, length);
            pos += 4 + length;
            // The code page is looked up with the full id, before it is masked below, because
            // languages with the same primary id can use different code pages. A text that cannot
            // be converted gives an empty list.
            text = SplitLines(
                ansiTexts ? platform::CodePageToWide(AnsiCodePageOfLanguage(language), bytes)
                                .value_or(u"")
                          : platform::Utf8ToWide(bytes));
        }
        languages.push_back(std::make_unique<TOverusedWords_LangData>(
            language & kPrimaryMask, std::move(texts[0]), std::move(texts[1]), std::move(texts[2]),
            std::move(texts[3])));
    }
    // The record in which a read failed has been added by now too, so the whole result is dropped
    // rather than just its tail.
    if (!view.ok())
        languages.clear();
    return languages;
}

void AppendText(TMemory &block, const std::vector<WideString> &lines)
{
    const AnsiString text = platform::WideToUtf8(JoinLines(lines));
    // The length counts UTF-8 bytes, not characters; an empty list is stored as the length 0
    // alone.
    block.AppendInt32(static_cast<int32_t>(text.size()));
    block.AppendAnsiString(text);
}

} // namespace

void ReadOverusedWordsOptions(TSettingsStorage &store, TOverusedWordsOptions &options)
{
    store.SelectSection("OverusedWords");
    options.Flags = store.ReadIntDef("Flags", 0x5B) & 0xFF;
    options.MinDistance = store.ReadInteger("MinDistance", 1, 500, 15);
    options.SentSize = store.ReadInteger("SentSize", 2, 500, 25);
    options.CustomData = store.ReadHexBuffer("CustomData");
    // Forgets what an earlier read had parsed; otherwise GetOverusedWordsData would go on with the
    // old languages and not look at the new block.
    options.Parsed = false;
    options.Languages.clear();
}

void WriteOverusedWordsOptions(TSettingsStorage &store, const TOverusedWordsOptions &options)
{
    store.SelectSection("OverusedWords");
    store.WriteInteger("Flags", options.Flags);
    store.WriteIntDef("MinDistance", options.MinDistance, 15);
    store.WriteIntDef("SentSize", options.SentSize, 25);
    if (!options.Parsed) {
        if (!options.CustomData.empty())
            store.WriteHexBuffer("CustomData", options.CustomData.data(),
                                 static_cast<int32_t>(options.CustomData.size()));
        return;
    }
    TMemory block;
    for (const auto &language : options.Languages) {
        // A language left out here gets its defaults again from GetOverusedWordsData.
        if (language->HoldsOnlyDefaults())
            continue;
        block.AppendInt32(language->Language());
        // The order of the four texts has to match the order in which ParseCustomData hands them
        // to the constructor.
        AppendText(block, language->UserInflected());
        AppendText(block, language->UserHomophones());
        AppendText(block, language->IgnoredPairs());
        AppendText(block, language->UnwantedPhrases());
    }
    if (block.Size() == 0)
        return;
    const AnsiString deflated = DeflateBlock(
        {reinterpret_cast<const char *>(block.Data()), static_cast<size_t>(block.Size())});
    store.WriteHexBuffer("CustomData", deflated.data(), static_cast<int32_t>(deflated.size()));
}

// The reference stays good when other languages are added later, since the vector moves only the
// pointers. Reading the section again destroys the object.
TOverusedWords_LangData &GetOverusedWordsData(TOverusedWordsOptions &options, int32_t language,
                                              int32_t lastRunVersion,
                                              const WideString &spellCheckFolder)
{
    if (!options.Parsed) {
        // Set before the block is inflated, so a block that fails is not tried again on each call.
        options.Parsed = true;
        const std::optional<AnsiString> block = InflateBlock(
            {reinterpret_cast<const char *>(options.CustomData.data()), options.CustomData.size()},
            kMaxInflatedSize);
        if (block)
            options.Languages =
                ParseCustomData(*block, lastRunVersion <= kLastVersionWithAnsiLists);
        for (const auto &data : options.Languages)
            data->Load(spellCheckFolder);
        options.CustomData.clear();
    }
    const int32_t primary = language & kPrimaryMask;
    for (const auto &data : options.Languages)
        if (data->Language() == primary)
            return *data;
    // Only a language without a record starts with the default ignored pairs; one with a record
    // keeps its stored list, even an empty one.
    auto &data = options.Languages.emplace_back(std::make_unique<TOverusedWords_LangData>(
        primary, std::vector<WideString>{}, std::vector<WideString>{},
        TOverusedWords_LangData::DefaultIgnoredPairs(primary), std::vector<WideString>{}));
    data->Load(spellCheckFolder);
    return *data;
}
