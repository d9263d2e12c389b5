/*
 * Fills the document's title, author, counts and similar fields from two sources: a table of
 * association strings picked by index, and property set streams picked by numeric id. For a
 * property set, the section is located and bounds-checked first, then its code page is found, and
 * only then are the properties walked and stored. Both sources write through small lookup
 * functions that return a pointer to the target field, or null for an entry that is not kept. A
 * set refused for its bounds or code page leaves the document untouched.
 */
#include "wordformats/doc/DocDocumentInfo.h"

#include "platform/CodePage.h"
#include "platform/LittleEndianView.h"
#include "platform/Unicode.h"
#include "wordformats/doc/DocStringTable.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

constexpr size_t kSectionCountOffset = 24;
constexpr size_t kSectionListOffset = 28;
constexpr size_t kSectionEntrySize = 20; // FMTID and offset
// Ids beyond what any summary holds are not read; a section lists at most this many.
constexpr uint32_t kMaxProperties = 4096;
constexpr uint32_t kCodePageId = 1;
constexpr uint16_t kVtI2 = 2;
constexpr uint16_t kVtI4 = 3;
constexpr uint16_t kVtLpstr = 30;
constexpr int32_t kUtf8CodePage = 65001;
constexpr int32_t kFirstAnsiCodePage = 1250;
constexpr int32_t kLastAnsiCodePage = 1257;

enum TAssociation : size_t
{
    asTitle = 2,
    asSubject,
    asKeywords,
    asComments,
    asAuthor,
    asLastSavedBy,
};

WideString *AssociationTarget(TDoc &doc, size_t index)
{
    TDocProps &props = doc.Properties;
    switch (index) {
    case asTitle:
        return &props.Title;
    case asSubject:
        return &props.Subject;
    case asKeywords:
        return &props.Keywords;
    case asComments:
        return &props.Description;
    case asAuthor:
        return &props.Author;
    case asLastSavedBy:
        return &doc.LastSavedBy;
    default:
        return nullptr;
    }
}

// The same id means different things in the two sets: 2 is the category in the document summary
// but the title in the summary, so the flag must match the stream being read.
WideString *TextTarget(TDoc &doc, uint32_t id, bool documentSummary)
{
    TDocProps &props = doc.Properties;
    if (documentSummary) {
        switch (id) {
        case 2:
            return &props.Category;
        case 14:
            return &props.Manager;
        case 15:
            return &props.Company;
        case 29:
            return &props.Version;
        default:
            return nullptr;
        }
    }
    switch (id) {
    case 2:
        return &props.Title;
    case 3:
        return &props.Subject;
    case 4:
        return &props.Author;
    case 5:
        return &props.Keywords;
    case 6:
        return &props.Description;
    case 8:
        return &doc.LastSavedBy;
    default:
        return nullptr;
    }
}

int32_t *CountTarget(TDoc &doc, uint32_t id)
{
    switch (id) {
    case 14:
        return &doc.Properties.Pages;
    case 15:
        return &doc.Properties.Words;
    case 16:
        return &doc.Properties.Characters;
    default:
        return nullptr;
    }
}

std::optional<WideString> Decode(int32_t codePage, std::string_view bytes)
{
    // The stored length may count a terminating null and padding, so the text is cut at the first
    // null before conversion.
    if (const size_t end = bytes.find('\0'); end != std::string_view::npos)
        bytes = bytes.substr(0, end);
    if (codePage == kUtf8CodePage)
        return platform::Utf8ToWide(bytes);
    return platform::CodePageToWide(codePage, bytes);
}

// One section of a property set: its bytes, checked against the stream.
class PropertySection
{
public:
    explicit PropertySection(std::string_view bytes) : bytes_(bytes), v_(bytes) {}

    // A section starts with its size at 0 and its count at 4. The cap bounds the loops when a
    // damaged file gives a huge count.
    uint32_t Count() const { return std::min(v_.U32(4), kMaxProperties); }
    // Entries of 8 bytes follow from offset 8, an id and then a value offset: entry 2 has its id
    // at 24 and its offset at 28.
    uint32_t Id(uint32_t i) const { return v_.U32(8 + 8 * i); }
    // The value's offset, when its type word lies inside the section.
    std::optional<uint32_t> ValueAt(uint32_t i) const
    {
        // Value offsets count from the section's start, not the stream's, which is why this class
        // holds the section's bytes alone.
        const uint32_t at = v_.U32(12 + 8 * i);
        return v_.Has(at, 4) ? std::optional<uint32_t>(at) : std::nullopt;
    }
    uint16_t Type(uint32_t at) const { return v_.U16(at); }
    int32_t I4(uint32_t at) const { return v_.S32(at + 4); }
    int32_t I2(uint32_t at) const { return v_.S16(at + 4); }
    std::optional<std::string_view> Text(uint32_t at) const
    {
        const uint32_t length = v_.U32(at + 4);
        // The sum is made in 64 bits, so an offset near the 32-bit limit cannot wrap round and
        // pass the check.
        if (!v_.Has(uint64_t{at} + 8, length))
            return std::nullopt;
        return bytes_.substr(at + 8, length);
    }

private:
    std::string_view bytes_;
    platform::LittleEndianView v_;
};

// Runs before any text is read, since the code page entry may stand anywhere in the list. The
// first entry with its id decides, and a wrong type there counts as no code page.
std::optional<int32_t> CodePageOf(const PropertySection &section)
{
    for (uint32_t i = 0; i < section.Count(); ++i) {
        if (section.Id(i) != kCodePageId)
            continue;
        const std::optional<uint32_t> at = section.ValueAt(i);
        if (!at || section.Type(*at) != kVtI2)
            return std::nullopt;
        // The value is stored as a signed 16-bit number: 65001 reads as -535, and the unsigned
        // cast brings 65001 back.
        return static_cast<int32_t>(static_cast<uint16_t>(section.I2(*at)));
    }
    return std::nullopt;
}

// The revision is stored as text and must be a number from end to end: "12" gives 12, while "12a",
// an empty text or one that could not be decoded gives 1.
void ReadRevision(TDoc &doc, const std::optional<WideString> &text)
{
    int32_t revision = 1;
    if (text) {
        const std::string digits(text->begin(), text->end());
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), revision);
        if (error != std::errc() || end != digits.data() + digits.size())
            revision = 1;
    }
    doc.Properties.Revision = revision;
}

void ReadProperty(TDoc &doc, const PropertySection &section, uint32_t i, int32_t codePage,
                  bool documentSummary)
{
    constexpr uint32_t kRevisionId = 9;
    const std::optional<uint32_t> at = section.ValueAt(i);
    if (!at)
        return;
    const uint32_t id = section.Id(i);
    const uint16_t type = section.Type(*at);
    if (type == kVtLpstr) {
        const std::optional<std::string_view> bytes = section.Text(*at);
        const std::optional<WideString> text = bytes ? Decode(codePage, *bytes) : std::nullopt;
        if (!documentSummary && id == kRevisionId) {
            ReadRevision(doc, text);
            return;
        }
        // An empty text that decodes does replace the field, unlike an empty association string,
        // which is skipped.
        if (WideString *target = TextTarget(doc, id, documentSummary); target && text)
            *target = *text;
        return;
    }
    // Counts are taken from the summary set alone, because ids 14 and 15 in the document summary
    // are the manager and the company.
    if (type == kVtI4 && !documentSummary)
        if (int32_t *target = CountTarget(doc, id))
            *target = section.I4(*at);
}

} // namespace

void DocReadAssociations(TDoc &doc, std::string_view table, bool word97)
{
    // The last index used is 7, so 8 strings cover every association kept here.
    const std::vector<WideString> strings = DocReadStringTable(table, word97, asLastSavedBy + 1);
    for (size_t i = 0; i < strings.size(); ++i)
        if (WideString *target = AssociationTarget(doc, i); target && !strings[i].empty())
            *target = strings[i];
}

bool DocReadPropertySet(TDoc &doc, std::string_view stream, bool documentSummary)
{
    const platform::LittleEndianView v(stream);
    if (v.U32(kSectionCountOffset) == 0 || !v.Has(kSectionListOffset, kSectionEntrySize))
        return false;
    // The list entry is a 16-byte format id followed by the section's offset, so the offset stands
    // at 28 + 16 = 44. Only the first section is read.
    const uint32_t offset = v.U32(kSectionListOffset + 16);
    const uint32_t size = v.U32(offset);
    // Eight bytes are the least a section can have: its size and its property count.
    if (!v.Has(offset, size) || size < 8)
        return false;
    const PropertySection section(stream.substr(offset, size));
    const std::optional<int32_t> codePage = CodePageOf(section);
    if (!codePage || !((*codePage >= kFirstAnsiCodePage && *codePage <= kLastAnsiCodePage) ||
                       *codePage == kUtf8CodePage))
        return false;
    for (uint32_t i = 0; i < section.Count(); ++i)
        ReadProperty(doc, section, i, *codePage, documentSummary);
    return true;
}

void DocReadPropertySets(TDoc &doc, const platform::CompoundFile &storage)
{
    static constexpr std::u16string_view names[] = {u"\005SummaryInformation",
                                                    u"\005DocumentSummaryInformation"};
    for (size_t set = 0; set < 2; ++set) {
        auto stream = storage.OpenStream(names[set]);
        if (!stream)
            continue;
        std::string bytes(stream->Size(), '\0');
        // A missing or unreadable stream does not stop the other set, and the result is ignored
        // because a refused set simply leaves the earlier values standing.
        if (stream->ReadAt(0, bytes.data(), bytes.size()))
            DocReadPropertySet(doc, bytes, set == 1);
    }
}
