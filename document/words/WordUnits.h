#pragma once
// Words and sentences of paragraph text and the extraction of text runs: Ctrl+Left and
// Ctrl+Right targets, the word or web address at a position, sentence boundaries and
// ranges, and plain text with a choice of how breaks and special characters come out.
#include "document/TTextPos.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class TDoc;
class CollapsedHeadings;

// Flags of GetRangeText.
enum : uint32_t
{
    rtPlain = 1,
    rtSearchCodes = 2,
    rtKeepNoBreakSpaces = 4,
    rtKeepNoBreakHyphens = 8,
    rtNames = 16,
    rtOptionalHyphenBlank = 32,
    rtSymbolAsterisk = 64,
};

// The "Edit" flags bit that turns on recognition of web addresses in word motion.
constexpr uint32_t kEditFlagRecognizeLinks = 0x100;

class WordUnits
{
public:
    // Whether a paragraph's text, once read, is kept for the calls that follow: only for a
    // reader that changes nothing in the document while it holds this object, such as a
    // count that asks about every word of a paragraph in turn.
    enum class TextKeeping
    {
        PerCall,
        WhileReading,
    };

    // hidden: the document's collapsed headings, skipped by word motion (nullptr: none).
    WordUnits(TDoc &doc, CollapsedHeadings *hidden, TextKeeping keeping = TextKeeping::PerCall);

    TTextPos PrevWordStart(const TTextPos &pos);
    TTextPos NextWordStart(const TTextPos &pos);
    TTextRun GetWordAt(const TTextPos &pos);
    // An empty run at the position when there is no web address there.
    TTextRun GetLinkTokenAt(const TTextPos &pos);
    // A file name or path around pos whose extension is one of AutoCorrect's file
    // extensions (or with a drive part); an empty run at pos when there is none.
    TTextRun GetFileNameTokenAt(const TTextPos &pos);
    TTextRun GetLinkOrFileNameAt(const TTextPos &pos);
    // A single letter, number or Roman numeral followed by ")" or "." at the paragraph
    // start or after an object mark.
    bool IsListNumberTokenAt(const TTextRun &word);
    bool IsSentenceBoundary(const TTextPos &pos);
    TTextRange GetSentenceAt(const TTextPos &pos);

    WideString GetRangeText(const TTextRun &run, uint32_t flags);
    // Clipped to the start paragraph.
    WideString GetText(const TTextRange &range, uint32_t flags);
    WideString GetParsText(const TTextRange &range, uint32_t flags);

private:
    struct ParText;

    std::shared_ptr<const ParText> TextOf(int32_t par);
    bool LinksOn() const;
    bool IsParHidden(int32_t par);
    TTextPos NextWordStartFrom(const TTextPos &pos, bool links);
    int32_t PrevVisiblePar(int32_t par);
    int32_t NextVisiblePar(int32_t par);
    TTextRun WordAtWithMarks(const TTextPos &pos);

    TDoc &doc_;
    CollapsedHeadings *hidden_;
    bool linksOff_ = false;
    bool keepsTexts_;
    std::shared_ptr<const ParText> kept_;
    int32_t keptPar_ = -1;
};
