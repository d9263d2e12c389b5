/*
 * Opens a pack, checks its format id and builds the list of its top-level elements. Only headers
 * and names are read then; an element keeps file offsets and a pointer to its pack, and its data
 * is read on request through ReadAt. Nested elements are listed the same way from an element's
 * data range. Elements therefore must not be used after their pack is destroyed or opened again.
 */
#include "foundation/archives/TDataPlugin.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "platform/LittleEndian.h"

#include <sys/stat.h>

namespace {

constexpr int64_t kSizeField = 4;

} // namespace

bool TDPElement::SeekData() const
{
    return plugin->Seek(dataStart);
}

// All or nothing: 0 means a failed read or an element without data.
int64_t TDPElement::ReadData(void *buffer) const
{
    return plugin->ReadAt(dataStart, buffer, static_cast<size_t>(GetSize())) ? GetSize() : 0;
}

// A failed read gives an empty text, because the string is cut to the bytes read.
AnsiString TDPElement::ReadAsString() const
{
    AnsiString data(static_cast<size_t>(GetSize()), '\0');
    data.resize(static_cast<size_t>(ReadData(data.data())));
    return data;
}

std::unique_ptr<TDPElementList> TDPElement::ReadElements() const
{
    return TDPElementList::Create(*plugin, dataStart, dataEnd);
}

// Walks the range element by element; one bad header discards the whole list, while an empty range
// gives an empty list, not null.
std::unique_ptr<TDPElementList> TDPElementList::Create(TDataPlugin &plugin, int64_t start,
                                                       int64_t end)
{
    auto list = std::make_unique<TDPElementList>();
    for (int64_t pos = start; pos < end;) {
        uint8_t header[6];
        // One to five bytes left over at the end cannot hold a header and make the list fail.
        if (end - pos < static_cast<int64_t>(sizeof header) || !plugin.ReadAt(pos, header, 6))
            return nullptr;
        int64_t size = platform::ReadLittleEndian32(header);
        uint8_t nameLength = header[5];
        // The size leaves out its own four bytes but counts kind, name length, name and data. At
        // position 4, size 9 and a three-letter name give data from 13 to 17, and the next element
        // starts at 17.
        if (size < 2 + nameLength || size > end - pos - kSizeField)
            return nullptr;
        TDPElement element;
        element.kind = header[4];
        element.name.resize(nameLength);
        if (!plugin.ReadAt(pos + 6, element.name.data(), nameLength))
            return nullptr;
        element.dataStart = pos + 6 + nameLength;
        element.dataEnd = pos + kSizeField + size;
        element.plugin = &plugin;
        list->items_.push_back(std::move(element));
        pos += kSizeField + size;
    }
    return list;
}

const TDPElement *TDPElementList::Find(std::string_view name) const
{
    for (const TDPElement &element : items_)
        if (element.name == name)
            return &element;
    return nullptr;
}

AnsiString TDPElementList::ReadString(std::string_view name, std::string_view def) const
{
    const TDPElement *element = Find(name);
    // The default stands in only for a missing element; one that cannot be read gives an empty
    // text.
    return element ? element->ReadAsString() : AnsiString(def);
}

TDataPlugin::~TDataPlugin()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

Status TDataPlugin::Open(const WideString &path, uint32_t formatId)
{
    if (file_ != nullptr)
        std::fclose(file_);
    // The old elements hold offsets into the file just closed.
    elements_.reset();
    path_ = path;
    file_ = std::fopen(LocalPath(path).c_str(), "rb");
    struct stat st;
    // On Linux a folder can be opened for reading, so the file type is checked as well.
    if (file_ == nullptr || fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode))
        return Status::Fail(kTextCannotOpenFile, {path});
    // Must be set before the first ReadAt, which checks against it.
    size_ = st.st_size;
    uint8_t id[4];
    if (!ReadAt(0, id, sizeof id) || platform::ReadLittleEndian32(id) != formatId ||
        !(elements_ = TDPElementList::Create(*this, sizeof id, size_)))
        return Status::Fail(kTextFileIsNotAValidData, {path});
    return Status::Ok();
}

bool TDataPlugin::Seek(int64_t offset)
{
    return file_ != nullptr && offset >= 0 && offset <= size_ &&
           fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool TDataPlugin::ReadAt(int64_t offset, void *buffer, size_t n)
{
    // Seek comes first: it proves that offset lies within 0..size_, so the bytes left are never
    // negative.
    if (!Seek(offset) || static_cast<int64_t>(n) > size_ - offset)
        return false;
    return n == 0 || std::fread(buffer, 1, n, file_) == n;
}
