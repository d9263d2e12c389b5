/*
 * Fills two fixed-layout blocks of the table stream from the document's settings and properties.
 * DocWriteDop starts from zeros and sets values at the byte offsets of DopOffset, so whatever it
 * does not set stays zero; small helpers pack several settings into one word. DocWriteAssociations
 * builds a string table in which a text's position decides its meaning. The two share no state,
 * and each hands its finished bytes to DocWriteTableBlock with the FIB offset of its own block.
 */
#include "wordformats/doc/DocWriteDocInfo.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/WordDates.h"

namespace {

constexpr size_t kAssocCount = 18;
constexpr uint16_t kExtendedSttb = 0xFFFF;
constexpr uint16_t kLvlDopWord = 0x0012;
constexpr int kFpcShift = 5;
constexpr int kNoteStartShift = 2;
constexpr uint8_t kHyphenateCapsBit = 1 << 3;
constexpr uint8_t kAutoHyphenBit = 1 << 4;
constexpr uint8_t kMirrorMarginsBit = 1 << 5;
constexpr int kZoomShift = 3;
constexpr int kZoomKindShift = 12;
constexpr uint32_t kZoomMask = 0x1FF;

enum DopOffset : size_t
{
    doFacingPages = 0,
    doFootnotes = 2,
    doHyphenation = 5,
    doMirror = 6,
    doTab = 10,
    doHotZone = 14,
    doHyphenLimit = 16,
    doLanguage = 18,
    doCreated = 20,
    doRevised = 24,
    doPrinted = 28,
    doWords = 38,
    doChars = 42,
    doPages = 46,
    doEndnotes = 52,
    doEndnotePosition = 54,
    doZoom = 82,
    doLvl = 410,
    doCharsWithSpaces = 426,
    doFootnoteFormat = 492,
    doEndnoteFormat = 494,
};

// Keeps the low 16 bits only: a page count of 70000 is stored as 4464.
void Set16(std::string &dop, size_t at, uint32_t value)
{
    platform::WriteLittleEndian16(&dop[at], static_cast<uint16_t>(value));
}

void Set32(std::string &dop, size_t at, uint32_t value)
{
    platform::WriteLittleEndian32(&dop[at], value);
}

// A mode without a case of its own is written as kind 1.
uint32_t ZoomKind(uint8_t mode)
{
    switch (mode) {
    case zmPercent:
        return 0;
    case zmPageWidth:
        return 2;
    case zmTextWidth:
        return 3;
    default:
        return 1;
    }
}

uint32_t NoteNumbering(const TNoteSettings &notes)
{
    // The restart rule takes bits 0 and 1, the start number the bits above: restart 1 with start 5
    // gives 1 | 5 << 2 = 21. Set16 leaves 14 bits for the start number, so it can reach 16383.
    return (notes.Restart & 3u) | static_cast<uint32_t>(notes.StartNumber) << kNoteStartShift;
}

} // namespace

void DocWriteDop(TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    std::string dop(kDocDopSize, '\0');
    // The block holds these settings once for the whole document, so the first section speaks for
    // all; without sections they stay zero.
    if (!doc.Sections().empty()) {
        const TSection &first = *doc.Sections().front();
        // Position 1 with different odd and even pages gives 1 | 1 << 5 = 33.
        dop[doFacingPages] = static_cast<char>(first.PageSetup.DifferentOddEven |
                                               (first.Footnotes.Position & 3) << kFpcShift);
        Set16(dop, doFootnotes, NoteNumbering(first.Footnotes));
        if (first.PageSetup.MirrorMargins)
            dop[doMirror] = static_cast<char>(kMirrorMarginsBit);
        Set16(dop, doEndnotes, NoteNumbering(first.Endnotes));
        dop[doEndnotePosition] = static_cast<char>(first.Endnotes.Position & 3);
        Set16(dop, doFootnoteFormat, static_cast<uint32_t>(first.Footnotes.NumberFormat));
        Set16(dop, doEndnoteFormat, static_cast<uint32_t>(first.Endnotes.NumberFormat));
    }
    dop[doHyphenation] = static_cast<char>((doc.Hyphenation.Capitals ? kHyphenateCapsBit : 0) |
                                           (doc.Hyphenation.Automatic ? kAutoHyphenBit : 0));
    Set16(dop, doTab, static_cast<uint32_t>(doc.DefaultTabWidth));
    Set16(dop, doHotZone, static_cast<uint32_t>(doc.Hyphenation.Zone));
    Set16(dop, doHyphenLimit, static_cast<uint32_t>(doc.Hyphenation.ConsecutiveLimit));
    Set16(dop, doLanguage, static_cast<uint32_t>(doc.DefaultLanguage));
    Set32(dop, doCreated, DateTimeToDttm(doc.Created));
    Set32(dop, doRevised, DateTimeToDttm(doc.Revised));
    Set32(dop, doPrinted, DateTimeToDttm(doc.Printed));
    Set32(dop, doWords, static_cast<uint32_t>(doc.Properties.Words));
    Set32(dop, doChars, static_cast<uint32_t>(doc.Properties.Characters));
    Set16(dop, doPages, static_cast<uint32_t>(doc.Properties.Pages));
    // The percentage sits in bits 3 to 11 and the kind from bit 12: 100 percent at page width is
    // 100 << 3 | 2 << 12 = 8992. The mask keeps a larger percentage from running into the kind.
    Set16(dop, doZoom,
          (static_cast<uint32_t>(doc.Zoom()) & kZoomMask) << kZoomShift | ZoomKind(doc.ZoomMode())
                                                                              << kZoomKindShift);
    Set16(dop, doLvl, kLvlDopWord);
    Set32(dop, doCharsWithSpaces, static_cast<uint32_t>(doc.Properties.CharactersWithSpaces));
    DocWriteTableBlock(writer, DocFibBlockOffset(fbDop), dop);
}

void DocWriteAssociations(TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    const TDocProps &props = doc.Properties;
    const WideString lastAuthor = doc.LastSavedBy.empty() ? props.Author : doc.LastSavedBy;
    // The index is the meaning: title is string 2, last author string 7. The two empty texts in
    // front hold their places and must stay.
    const WideString texts[] = {
        {},           {},        props.Title, props.Subject, props.Keywords, props.Description,
        props.Author, lastAuthor};
    std::string table;
    // 0xFFFF announces 16-bit characters; the string count and the size of extra data per string,
    // here none, follow.
    PutWord(table, kExtendedSttb);
    PutWord(table, kAssocCount);
    PutWord(table, 0);
    for (const WideString &text : texts)
        DocAppendSttbString(table, text, kDocMaxAssocLength);
    // The count promised 18 strings and eight are filled, so ten empty ones complete the table.
    for (size_t i = std::size(texts); i < kAssocCount; ++i)
        DocAppendSttbString(table, {}, kDocMaxAssocLength);
    DocWriteTableBlock(writer, DocFibBlockOffset(fbSttbfAssoc), table);
}
