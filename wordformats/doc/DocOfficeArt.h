#pragma once
// OfficeArt records as a DOC file stores them (drawing group, shape containers, property
// tables, picture records), read straight from the bytes. Every record is clipped to the
// bytes of its parent and every walk advances by at least a record header, so lengths and
// counts from a damaged file cannot reach outside what was read.
#include "platform/compoundfile/CompoundFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class TShape;
class TShapeProps;

constexpr uint16_t kArtDrawingGroup = 0xF000;
constexpr uint16_t kArtBlipStore = 0xF001;
constexpr uint16_t kArtDrawing = 0xF002;
constexpr uint16_t kArtGroupContainer = 0xF003;
constexpr uint16_t kArtShapeContainer = 0xF004;
constexpr uint16_t kArtBse = 0xF007;
constexpr uint16_t kArtShape = 0xF00A;
constexpr uint16_t kArtFirstRecordType = 0xF000;
constexpr size_t kArtHeaderSize = 8;
// Nested group containers deeper than this are not entered.
constexpr int kMaxArtNesting = 32;

struct TArtRecord
{
    uint16_t instance = 0;
    uint16_t type = 0;
    std::string_view data; // as far as the parent holds it
    size_t next = 0;       // the offset of the record after it in the parent
};

// The record at offset in bytes; none when its header does not fit.
std::optional<TArtRecord> DocArtRecordAt(std::string_view bytes, size_t offset);
bool DocIsArtPropertyTable(uint16_t type);

// Calls visit(record) for the records one after another in bytes while it returns true.
template <typename Visit> void DocForEachArtRecord(std::string_view bytes, Visit &&visit)
{
    size_t at = 0;
    while (const std::optional<TArtRecord> record = DocArtRecordAt(bytes, at)) {
        if (!visit(*record))
            return;
        at = record->next;
    }
}

struct TArtProperty
{
    uint16_t id = 0;
    bool blipId = false;
    bool complex = false;
    uint32_t value = 0;
    std::string_view complexData; // of a complex property, as far as the table holds it
};

// The entries of a property table, with the complex data taken in order after them.
std::vector<TArtProperty> DocReadArtProperties(const TArtRecord &table);

// Whether the property is the protection flags with the aspect ratio locked.
bool DocArtLocksAspectRatio(const TArtProperty &property);
// A simple property into props: the aspect ratio lock, or one whose id is allowed. False
// for a complex or picture property and for one not taken.
bool DocTakeSimpleArtProperty(const TArtProperty &property, std::span<const int32_t> allowed,
                              TShapeProps &props);

// The picture of a BSE record's data into the shape's picture. For a BSE of the drawing
// group a picture kept in the document stream (at its foDelay) is read from there. False
// when the BSE gives no picture the program keeps.
bool DocReadBlip(std::string_view bse, bool inDrawingGroup,
                 const platform::CompoundStream &document, TShape &shape);
