#pragma once
// The ePub writer: an open or windowless document as an ePub 2 package (XHTML chapters, one
// style sheet, pictures, optionally fonts, the OPF package document, the NCX table of
// contents and the container file), laid out in a temporary folder and packed into one
// archive. Used by Save as eBook, its preview and batch conversion.
#include "foundation/HandleTable.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

class TDoc;

// The book's information, in the order of the eBook dialog's fields; empty means not given.
struct TEbookInfo
{
    WideString Title;
    WideString Author;
    WideString Subject;
    WideString Description;
    WideString Publisher;
    WideString Identifier;
    WideString Coverage;
    WideString Rights;
    WideString Price;
    WideString Date;
    WideString CustomData;
};

// What the writing runs measured, for the size-limit loop and for tests.
struct TEpubRunFacts
{
    int32_t SoftSplits = 0;
    int64_t TotalSize = 0;
    int64_t LargestSize = 0;
    int32_t Runs = 0;
    int32_t LastLimit = 0;
};

// The cover the eBook dialog chose; by default the document's own (its "_ebook_cover"
// bookmark, else a large picture at its start or its first cover candidate).
struct TEpubCoverChoice
{
    enum Kind
    {
        FromDocument,
        None,
        Picture,
        File,
    };
    Kind Choice = FromDocument;
    ObjectHandle Shape = kNoHandle; // Picture
    int32_t Par = -1;               // Picture: its paragraph
    WideString FileName;            // File: a picture file, shown on a cover page of its own
};

// Writes the package to path (through a temporary file renamed over it). The document, its
// undo history and its view mode are as before afterwards.
Status ExportDocumentAsEpub(TDoc &doc, const WideString &path, const TEbookInfo &info,
                            TEpubRunFacts *facts = nullptr, const TEpubCoverChoice &cover = {});

// The size-limit loop on a run function (limit -> facts of that run); the limits tried are
// recorded in the facts' LastLimit and Runs. Exposed so that its arithmetic can be checked.
template <typename RunFn> TEpubRunFacts RunEpubSizeLoop(bool limited, RunFn run);

constexpr int32_t kEpubNoLimit = 2147483647;
constexpr int32_t kEpubFirstLimit = 245000;
constexpr int32_t kEpubMaxFileBytes = 250000;
constexpr int32_t kEpubShrinkTarget = 249000;

// "King, Martin Luther Jr." for "Martin Luther King Jr.".
WideString AuthorFileAs(std::u16string_view author);
// t / b × 0.1 em with at most three decimals, "0" bare, no leading zero.
AnsiString TwipsToEm(int32_t twips, int32_t baseHalfPoints);
// The ISO 639-1 code of a Windows language identifier; "en" when the table has none.
AnsiString EpubLanguageCode(int32_t language);
// The title-page word for the document's primary language.
WideString TitlePageWord(int32_t language);
// "YYYY", "YYYY-MM" or "YYYY-MM-DD" with a year 1-9999, a month 1-12 and a day 1-31.
bool IsValidEbookDate(std::u16string_view date);
// Custom data goes into the package only as a well-formed run of elements whose prefixes
// are those the package binds (dc, opf, or none).
bool IsAcceptableCustomData(std::u16string_view data);

template <typename RunFn> TEpubRunFacts RunEpubSizeLoop(bool limited, RunFn run)
{
    TEpubRunFacts facts;
    auto runWith = [&](int32_t limit) {
        TEpubRunFacts one = run(limit);
        one.Runs = facts.Runs + 1;
        one.LastLimit = limit;
        facts = one;
    };
    if (!limited) {
        runWith(kEpubNoLimit);
        return facts;
    }
    int32_t limit = kEpubFirstLimit;
    runWith(limit);
    if (facts.TotalSize <= kEpubMaxFileBytes && facts.SoftSplits >= 2) {
        runWith(kEpubNoLimit);
        return facts;
    }
    while (facts.LargestSize > kEpubMaxFileBytes) {
        const int64_t largest = facts.LargestSize;
        limit = static_cast<int32_t>(
            (static_cast<int64_t>(limit) * kEpubShrinkTarget + largest / 2) / largest);
        runWith(limit);
        if (facts.LargestSize == largest)
            break;
    }
    return facts;
}
