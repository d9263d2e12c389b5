// Any bytes as a find and a replace text: the first byte gives the search options, the
// rest up to the first line feed is "Find what", the rest "Replace with". Both are
// compiled; a find pattern that compiles is walked over a small document with the
// special characters, note and table-free stories the matcher steps over.
#include "ReaderFuzzing.h"

#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <QString>

#include <string_view>

namespace {

constexpr uint8_t kParagraphMarkCode = 23; // a special character; value 2 ends the paragraph
constexpr int kMostHits = 200;
constexpr int32_t kSearchMs = 2000;

void AddParagraph(TDoc &doc, std::u16string_view text, bool first)
{
    TPar &par = first ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
    par.AppendText(text);
    par.AppendCode(kParagraphMarkCode, 2);
}

WideString Utf16(std::string_view bytes)
{
    WideString text =
        QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdU16String();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    const int result = StartFuzzedProgram(argc, argv);
    CreateFindTokens();
    return result;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    const size_t split = rest.find('\n');
    TSearchSettings &settings = SearchSettings();
    settings = TSearchSettings{};
    settings.Options = data[0] & 0x0F;
    settings.FindText = Utf16(rest.substr(0, split));
    settings.ReplaceText =
        split == std::string_view::npos ? WideString() : Utf16(rest.substr(split + 1));

    int32_t pos = 1;
    const bool wildcards = settings.Has(kFindWildcards);
    if (!FindTokens().Find.Compile(settings.FindText, pos, wildcards, kCompileFind, 0))
        return 0;
    pos = 1;
    FindTokens().Replace.Compile(settings.ReplaceText, pos, wildcards, kCompileReplace, 0);

    auto doc = NewDocumentWithoutWindow();
    AddParagraph(*doc, u"The the cat sat\u00a0on a mat-side, don\u2019t it?", true);
    AddParagraph(*doc, u"\t12 ABC abc \u00e6\u0153 end", false);
    AddParagraph(*doc, u"Start \"quoted\" \u2014 x", false);
    // Nested repeats can backtrack for ages; the program bounds a search by Esc or by the
    // find panel's time slices, and with nobody to press Esc here, by a deadline.
    TFindWalk walk;
    walk.Deadline = SearchTick() + kSearchMs;
    walk.Idle = true;
    walk.Forward = !settings.Has(kFindBackward);
    TTextPos start = walk.Forward ? TTextPos{0, 0} : TTextPos{doc->ParagraphCount() - 1, 0};
    walk.Bound = {doc->ParagraphCount(), 0};
    for (int hit = 0; hit < kMostHits; ++hit) {
        const TFindResult result = FindFrom(*doc, start, walk, nullptr);
        if (!result.Found)
            break;
        start = walk.Forward
                    ? result.FoundPart.End
                    : TTextPos{result.FoundPart.Start.Par, result.FoundPart.Start.Offset - 1};
    }
    ForgetSearchState(*doc);
    return 0;
}
