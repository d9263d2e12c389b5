/*
 * Turns the document's properties into two OLE property set streams in the compound file being
 * saved. Two builders collect pairs of id and value, PropertySetStream lays them out as a header,
 * an index and the values, and WriteSet stores the bytes. The type held in a value's variant alone
 * decides its encoding, and the order of the pairs is their order in the stream. Text from the
 * document goes out as UTF-8, which the code page property in each set declares.
 */
#include "document/TDoc.h"
#include "files/SaveStateFlags.h"
#include "files/WriterFailure.h"
#include "foundation/ProgramVersion.h"
#include "platform/Unicode.h"
#include "wordformats/doc/DocWriteDocInfo.h"

#include <variant>

namespace {

constexpr uint16_t kByteOrder = 0xFFFE;
constexpr uint32_t kSystemIdentifier = 0x00020006; // Windows, version 6.2
constexpr uint32_t kSetCount = 1;
// The set starts right behind the header: 28 bytes up to and including the set count, then 16 for
// the format id and 4 for this offset make 48.
constexpr uint32_t kFirstSetOffset = 48;
constexpr uint16_t kTypeI2 = 2;
constexpr uint16_t kTypeI4 = 3;
constexpr uint16_t kTypeLpstr = 30;
// 65001 does not fit a signed word, so it is held as -535; PutValue casts it back to unsigned and
// the file gets 0xFDE9.
constexpr int16_t kUtf8CodePage = static_cast<int16_t>(65001);

constexpr uint8_t kSummaryFormat[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                        0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr uint8_t kDocSummaryFormat[16] = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                           0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

// The ids of both sets share this enum, so equal numbers are no clash: 2 is the title in one set
// and the category in the other.
enum : uint32_t
{
    pidCodePage = 1,
    pidTitle = 2,
    pidSubject = 3,
    pidAuthor = 4,
    pidKeywords = 5,
    pidComments = 6,
    pidLastAuthor = 8,
    pidRevision = 9,
    pidPageCount = 14,
    pidWordCount = 15,
    pidCharCount = 16,
    pidAppName = 18,
    pidCategory = 2,
    pidParagraphs = 6,
    pidManager = 14,
    pidCompany = 15,
    pidDocVersion = 29,
};

using TValue = std::variant<int16_t, int32_t, std::string>;
using TProperties = std::vector<std::pair<uint32_t, TValue>>;

// Each value is a type long and its data, filled up to a multiple of four. The padding loop
// measures the whole buffer, which works because the buffer starts empty and every earlier value
// ended on such a boundary.
void PutValue(std::string &out, const TValue &value)
{
    if (const auto *i2 = std::get_if<int16_t>(&value)) {
        PutLong(out, kTypeI2);
        PutWord(out, static_cast<uint16_t>(*i2));
        PutWord(out, 0);
    } else if (const auto *i4 = std::get_if<int32_t>(&value)) {
        PutLong(out, kTypeI4);
        PutLong(out, static_cast<uint32_t>(*i4));
    } else {
        const std::string &text = std::get<std::string>(value);
        PutLong(out, kTypeLpstr);
        // The length counts the closing NUL but not the padding: "abcd" is stored with length 5
        // and three more zero bytes after its NUL.
        PutLong(out, static_cast<uint32_t>(text.size() + 1));
        out += text;
        out += '\0';
        while (out.size() % 4)
            out += '\0';
    }
}

std::string PropertySetStream(const uint8_t (&format)[16], const TProperties &properties)
{
    std::string values;
    std::string index;
    // Offsets count from the set's size field. With 12 properties the index ends at 8 + 96 = 104,
    // so the first value lies at 104 and, after an 8-byte code page, the second at 112.
    const size_t head = 8 + 8 * properties.size();
    for (const auto &[id, value] : properties) {
        PutLong(index, id);
        PutLong(index, static_cast<uint32_t>(head + values.size()));
        PutValue(values, value);
    }
    std::string stream;
    PutWord(stream, kByteOrder);
    PutWord(stream, 0);
    PutLong(stream, kSystemIdentifier);
    stream.append(reinterpret_cast<const char *>(format), sizeof format);
    PutLong(stream, kSetCount);
    stream.append(reinterpret_cast<const char *>(format), sizeof format);
    PutLong(stream, kFirstSetOffset);
    PutLong(stream, static_cast<uint32_t>(head + values.size()));
    PutLong(stream, static_cast<uint32_t>(properties.size()));
    return stream + index + values;
}

std::string Utf8(const WideString &text)
{
    return platform::WideToUtf8(text);
}

TProperties SummaryProperties(const TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    const TDocProps &p = doc.Properties;
    const WideString lastAuthor = doc.LastSavedBy.empty() ? p.Author : doc.LastSavedBy;
    TProperties properties = {
        {pidCodePage, kUtf8CodePage},    {pidTitle, Utf8(p.Title)},
        {pidSubject, Utf8(p.Subject)},   {pidAuthor, Utf8(p.Author)},
        {pidKeywords, Utf8(p.Keywords)}, {pidComments, Utf8(p.Description)},
        {pidAppName, GeneratorName()},   {pidLastAuthor, Utf8(lastAuthor)},
    };
    const bool selectionCopy =
        doc.StateFlag(sfSavingSelection) || (writer.Context.Options.Flags & SaveFlagClipboardCopy);
    // The revision is stored as text, unlike the counts below, and a copied or saved selection
    // carries none.
    if (!selectionCopy)
        properties.emplace_back(pidRevision, std::to_string(p.Revision));
    properties.emplace_back(pidPageCount, p.Pages);
    properties.emplace_back(pidWordCount, p.Words);
    properties.emplace_back(pidCharCount, p.Characters);
    return properties;
}

TProperties DocSummaryProperties(const TDocWriter &writer)
{
    const TDoc &doc = writer.Doc;
    const TDocProps &p = doc.Properties;
    const int32_t paragraphs = doc.MainCount();
    TProperties properties = {
        {pidCodePage, kUtf8CodePage},
        {pidCategory, Utf8(p.Category)},
        {pidParagraphs, paragraphs},
        {pidManager, Utf8(p.Manager)},
    };
    // An empty version is left out altogether, while the other texts are written even when empty.
    if (!p.Version.empty())
        properties.emplace_back(pidDocVersion, Utf8(p.Version));
    properties.emplace_back(pidCompany, Utf8(p.Company));
    return properties;
}

void WriteSet(TDocWriter &writer, std::u16string_view name, const std::string &bytes)
{
    platform::CompoundWriteStream *stream = writer.Storage.CreateStream(name);
    if (stream == nullptr)
        throw WriterFailure("a property set cannot be created");
    stream->Write(bytes);
}

} // namespace

void DocWritePropertySets(TDocWriter &writer)
{
    // The leading character 5 is part of the standard stream names; readers look the sets up by
    // it.
    WriteSet(writer, u"\u0005SummaryInformation",
             PropertySetStream(kSummaryFormat, SummaryProperties(writer)));
    WriteSet(writer, u"\u0005DocumentSummaryInformation",
             PropertySetStream(kDocSummaryFormat, DocSummaryProperties(writer)));
}
