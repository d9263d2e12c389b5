/*
 * Turns the section descriptors of a DOC file into the page, column, page-number and note settings
 * of the model's sections. The constructor reads the CPs and copies each section's property list
 * out of the document stream, so later calls need neither input again. Apply asks SepAt for the
 * record at a CP; SepAt takes the stored section's list decoded over the Word defaults and lays
 * the piece modifier on top. Lists and modifiers both go through DocApplySepx, which looks codes
 * up in one table covering Word 6 and Word 97. Records are decoded anew on each request, and
 * nothing changes after construction.
 */
#include "wordformats/doc/DocSections.h"

#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocSprmSize.h"
#include "wordformats/doc/DocStreams.h"
#include "wordformats/doc/WordNumberFormats.h"

#include <algorithm>

namespace {

constexpr size_t kSedSize = 12;
// Only the four-byte offset of the property list is read from a descriptor; the bytes around it
// are skipped.
constexpr size_t kSedFcOffset = 2;
constexpr uint32_t kNoSepx = 0xFFFFFFFF;
constexpr size_t kMaxSepx = 0xFFFF;
// As many sections as the other readers take; a hostile descriptor table stays bounded.
constexpr size_t kMaxDocSections = 10000;

// The places of the record's values.
enum : size_t
{
    // Record copies the defaults place by place, so these numbers must agree with the layout
    // WordDefaultSection uses. Places 1 and 2 are skipped here; page width and height go by
    // wsPageWidth and wsPageHeight.
    svOrientation = 0,
    svLeft = 3,
    svRight,
    svTop,
    svBottom,
    svHeaderDistance,
    svFooterDistance,
    svTitlePage,
    svHeaderBits,
    svColumns,
    svBreak,
    svEqualColumns,
    svColumnGap,
    svLineBetween,
    svPageFormat,
    svPageStart,
    svPageRestart,
    svFootnotePosition,
    svFootnoteFormat,
    svFootnoteStart,
    svFootnoteRestart,
    svEndnoteFormat,
    svEndnoteStart,
    svEndnoteRestart,
    svEndnoteHere,
    svLineRestart,
    svLineStep,
    svLineDistance,
    svLineStart,
};

constexpr size_t kColumnWidth = 100; // not a value: the column entries
constexpr size_t kColumnGap = 101;

// Ties one place in the record to the codes that set it in either file generation. A value of
// kColumnWidth or kColumnGap is no index, so ApplyOne has to branch on those two before it touches
// the values array.
struct SectionSprm
{
    size_t value;
    uint16_t word97;
    uint8_t word6; // 0: none
    // Matters for two-byte operands only: the bytes F0 FF are -16 when signed and 65520 when not.
    bool isSigned;
};

constexpr SectionSprm kSprms[] = {
    {svOrientation, kSprmSBOrientation, 162, false},
    {wsPageWidth, kSprmSXaPage, 164, false},
    {wsPageHeight, kSprmSYaPage, 165, false},
    {svLeft, kSprmSDxaLeft, 166, true},
    {svRight, kSprmSDxaRight, 167, true},
    {svTop, kSprmSDyaTop, 168, true},
    {svBottom, kSprmSDyaBottom, 169, true},
    {svHeaderDistance, kSprmSDyaHdrTop, 156, false},
    {svFooterDistance, kSprmSDyaHdrBottom, 157, false},
    {svTitlePage, kSprmSFTitlePage, 143, false},
    {svHeaderBits, 0, 153, false},
    {svColumns, kSprmSCcolumns, 144, false},
    {svBreak, kSprmSBkc, 142, false},
    {svEqualColumns, kSprmSFEvenlySpaced, 138, false},
    {svColumnGap, kSprmSDxaColumns, 145, false},
    {svLineBetween, kSprmSLBetween, 158, false},
    {svPageFormat, kSprmSNfcPgn, 147, false},
    {svPageStart, kSprmSPgnStart97, 161, false},
    {svPageRestart, kSprmSFPgnRestart, 150, false},
    {svFootnotePosition, kSprmSFpc, 0, false},
    {svFootnoteFormat, kSprmSNfcFtnRef, 0, false},
    {svFootnoteStart, kSprmSNFtn, 0, false},
    {svFootnoteRestart, kSprmSRncFtn, 0, false},
    {svEndnoteFormat, kSprmSNfcEdnRef, 0, false},
    {svEndnoteStart, kSprmSNEdn, 0, false},
    {svEndnoteRestart, kSprmSRncEdn, 0, false},
    {svEndnoteHere, kSprmSFEndnote, 151, false},
    {svLineRestart, kSprmSLnc, 152, false},
    {svLineStep, kSprmSNLnnMod, 154, false},
    {svLineDistance, kSprmSDxaLnn, 155, false},
    {svLineStart, kSprmSLnnMin, 160, false},
    {kColumnWidth, kSprmSDxaColWidth, 136, false},
    {kColumnGap, kSprmSDxaColSpacing, 137, false},
};

// Linear search by the code of the given generation. Rows whose Word 6 code is 0 are passed over
// for Word 6 lists, and an unknown code gives null, which makes the caller skip that property.
const SectionSprm *FindSprm(uint16_t code, bool word97)
{
    for (const SectionSprm &sprm : kSprms)
        if (word97 ? sprm.word97 == code : sprm.word6 != 0 && sprm.word6 == code)
            return &sprm;
    return nullptr;
}

// Stores one operand, with the operation code already cut off. The operand's length picks the
// integer width, so the table needs no size column.
void ApplyOne(const SectionSprm &sprm, const platform::LittleEndianView &v,
              TDocSectionRecord &record)
{
    // A column entry carries its column index in the first byte and the measure in the next two.
    // An index of kMaxColumns or more is dropped because it would fall outside the columns array.
    if (sprm.value == kColumnWidth || sprm.value == kColumnGap) {
        const uint8_t n = v.U8(0);
        if (n >= kMaxColumns)
            return;
        auto &entry = record.columns[n];
        (sprm.value == kColumnWidth ? entry.first : entry.second) = v.U16(1);
        return;
    }
    int32_t value = 0;
    if (v.Size() == 1)
        value = v.U8(0);
    else if (v.Size() == 2)
        value = sprm.isSigned ? v.S16(0) : v.U16(0);
    else
        value = v.S32(0);
    // The file holds the number of columns less one: a stored 1 means two columns.
    if (sprm.value == svColumns)
        value += 1;
    record.values[sprm.value] = value;
}

// Replaces an out-of-range value with the fallback instead of clamping it to the nearer bound, so
// a line step of 101 becomes 0 and not 100.
int32_t Within(int32_t value, int32_t low, int32_t high, int32_t otherwise)
{
    return value >= low && value <= high ? value : otherwise;
}

// Overwrites only the note settings the record gives, so what the caller copied in beforehand
// survives where a value is unset. A position of 0 says there is no position to set, as for
// endnotes; this works because place 0 belongs to the orientation.
void ReplaceNotes(TNoteSettings &notes, const TWordSection &v, size_t position, size_t format,
                  size_t start, size_t restart)
{
    if (position != 0 && v[position] != kWordUnset)
        notes.Position = v[position];
    if (v[format] != kWordUnset)
        notes.NumberFormat = v[format];
    if (v[start] != kWordUnset)
        notes.StartNumber = v[start];
    if (v[restart] != kWordUnset)
        notes.Restart = static_cast<uint8_t>(v[restart]);
}

void ApplyLineNumbering(const TWordSection &v, TPageSetup &page)
{
    constexpr int32_t kMaxStep = 100;
    constexpr int32_t kMaxDistance = 31680;
    constexpr int32_t kMaxStart = 32767;
    if (v[svLineStep] != kWordUnset)
        page.LineNumberStep = Within(v[svLineStep], 0, kMaxStep, 0);
    // Codes above the last known restart mode are taken as continuous.
    if (v[svLineRestart] != kWordUnset)
        page.LineNumberRestart = std::min<int32_t>(v[svLineRestart], lrContinuous);
    if (v[svLineDistance] != kWordUnset)
        page.LineNumberDistance = Within(v[svLineDistance], 0, kMaxDistance, 0);
    if (v[svLineStart] != kWordUnset)
        page.LineNumberStart = Within(v[svLineStart] + 1, 1, kMaxStart, 1);
}

} // namespace

// Applies the properties in list order, so a later one overrides an earlier one for the same
// value. Values the list doesn't mention keep what the record already held, which lets SepAt layer
// a modifier over a finished record.
void DocApplySepx(std::string_view sprms, bool word97, TDocSectionRecord &record)
{
    const size_t codeSize = word97 ? 2 : 1;
    DocForEachSprm(sprms, 0, word97, [&](size_t at, size_t size) {
        const platform::LittleEndianView v(sprms);
        const uint16_t code = word97 ? v.U16(at) : v.U8(at);
        if (const SectionSprm *sprm = FindSprm(code, word97))
            ApplyOne(*sprm,
                     platform::LittleEndianView(sprms.substr(at + codeSize, size - codeSize)),
                     record);
    });
}

DocSections::DocSections(std::string_view plcfSed, const platform::CompoundStream &document,
                         bool word97)
    : word97_(word97)
{
    // The smallest usable block is one descriptor between two CPs, 20 bytes; anything shorter
    // leaves the object without sections.
    if (plcfSed.size() < 4 + kSedSize + 4)
        return;
    // The block is n + 1 CPs of 4 bytes followed by n descriptors of 12. With 36 bytes there are
    // two sections, their CPs at 0, 4 and 8 and their descriptors from 12 on.
    const size_t stored = (plcfSed.size() - 4) / (4 + kSedSize);
    const size_t n = std::min(stored, kMaxDocSections);
    const platform::LittleEndianView v(plcfSed);
    for (size_t i = 0; i <= n; ++i)
        cps_.push_back(v.S32(4 * i));
    // The first CP opens the first section and the last one closes the text, so neither is a
    // boundary. Only this copy is sorted for the binary search; cps_ keeps the file's order
    // because its indexes match sepx_.
    boundaries_.assign(cps_.begin() + 1, cps_.end() - 1);
    std::sort(boundaries_.begin(), boundaries_.end());
    // Property lists together never take more than the stream holds.
    uint64_t budget = document.Size();
    for (size_t i = 0; i < n; ++i) {
        // The descriptors start after all stored CPs, so the offset uses stored even when n was
        // capped. In the 36-byte example the second list's offset is read at 12 + 12 + 2 = 26.
        const uint32_t fc = v.U32(4 * (stored + 1) + kSedSize * i + kSedFcOffset);
        std::string sprms;
        uint8_t count[2] = {};
        // A list outside the stream leaves the section at its defaults.
        if (fc != kNoSepx && document.ReadAt(fc, count, 2)) {
            const size_t length = std::min<size_t>(count[0] | count[1] << 8, kMaxSepx);
            // Each list is charged against the stream's size, so many descriptors naming the same
            // long list can't multiply the memory used. A list over the remaining budget is left
            // empty.
            if (length <= budget) {
                budget -= length;
                sprms.resize(length);
                if (!document.ReadAt(uint64_t{fc} + 2, sprms.data(), length))
                    sprms.clear();
            }
        }
        // Pushed for failed reads too, so that sepx_ and cps_ stay in step by index.
        sepx_.push_back(std::move(sprms));
    }
}

bool DocSections::BeginsAt(int64_t cp) const
{
    return std::binary_search(boundaries_.begin(), boundaries_.end(), cp);
}

// Starts from unset values so that those the list leaves out can be told apart and filled from the
// defaults. Column entries have no such marker and stay 0. The index must be below Count().
TDocSectionRecord DocSections::Record(size_t i) const
{
    TDocSectionRecord record;
    record.values.fill(kWordUnset);
    DocApplySepx(sepx_[i], word97_, record);
    const TWordSection &defaults = WordDefaultSection();
    for (size_t k = 0; k < record.values.size(); ++k)
        if (record.values[k] == kWordUnset)
            record.values[k] = defaults[k];
    return record;
}

// The modifier goes on last, after the defaults are filled in, so it wins over both the stored
// list and the defaults.
TDocSectionRecord DocSections::SepAt(int64_t cp, std::string_view modifier) const
{
    TDocSectionRecord record = StoredAt(cp);
    if (!modifier.empty())
        DocApplySepx(modifier, word97_, record);
    return record;
}

// Without any sections the plain Word defaults are returned. A negative CP, or one at or past the
// last section's end, gets the last section.
TDocSectionRecord DocSections::StoredAt(int64_t cp) const
{
    if (sepx_.empty())
        return {WordDefaultSection(), {}};
    if (cp < 0)
        return Record(sepx_.size() - 1);
    // A section runs up to but not including the next CP: with CPs 0, 50 and 90, CP 49 is in the
    // first section and 50 in the second.
    for (size_t i = 0; i < sepx_.size(); ++i)
        if (cps_[i + 1] > cp)
            return Record(i);
    return Record(sepx_.size() - 1);
}

int32_t DocSections::HeaderBits(size_t i) const
{
    return i < sepx_.size() ? Record(i).values[svHeaderBits] : 0;
}

// Overwrites the section's page setup, columns, page numbering and notes from a single record, so
// stored values and modifier are seen together.
void DocSections::Apply(TSection &section, int64_t cp, const TSection &first,
                        std::string_view modifier) const
{
    const TDocSectionRecord record = SepAt(cp, modifier);
    const TWordSection &v = record.values;
    TPageSetup &page = section.PageSetup;
    page.Orientation = v[svOrientation] != 1 ? poLandscape : poPortrait;
    page.PageWidth = v[wsPageWidth];
    page.PageHeight = v[wsPageHeight];
    page.LeftMargin = v[svLeft];
    page.RightMargin = v[svRight];
    page.TopMargin = v[svTop];
    page.BottomMargin = v[svBottom];
    page.HeaderDistance = v[svHeaderDistance];
    page.FooterDistance = v[svFooterDistance];
    page.DifferentFirstPage = v[svTitlePage] != 0;
    page.SuppressEndnotes = v[svEndnoteHere] == 0;

    TSectionFormat &format = section.Format;
    // Keeps the count between 1 and kMaxColumns whatever the file says, matching the number of
    // column entries copied below.
    format.ColumnCount = std::clamp<int32_t>(v[svColumns], 1, kMaxColumns);
    format.EqualWidths = v[svEqualColumns] != 0;
    format.ColumnGap = v[svColumnGap];
    for (size_t c = 0; c < record.columns.size(); ++c) {
        format.Columns[c].Width = record.columns[c].first;
        format.Columns[c].Gap = record.columns[c].second;
    }
    format.LineBetween = v[svLineBetween] != 0;

    section.PageNumberFormat = NfcToPageNumberFormat(static_cast<uint8_t>(v[svPageFormat]));
    // A start of -1 tells the model to continue the numbering; the stored start counts only when
    // the restart flag is set.
    section.PageNumberStart = v[svPageRestart] != 0 ? v[svPageStart] : -1;
    // The copy has to come before ReplaceNotes, which changes only the settings the record holds.
    section.Footnotes = first.Footnotes;
    section.Endnotes = first.Endnotes;
    ReplaceNotes(section.Footnotes, v, svFootnotePosition, svFootnoteFormat, svFootnoteStart,
                 svFootnoteRestart);
    ReplaceNotes(section.Endnotes, v, 0, svEndnoteFormat, svEndnoteStart, svEndnoteRestart);
    ApplyLineNumbering(v, page);
}
