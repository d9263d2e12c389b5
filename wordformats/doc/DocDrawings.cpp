#include "wordformats/doc/DocDrawings.h"

#include "document/TDoc.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/ShapePropertyNames.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocOfficeArt.h"
#include "wordformats/doc/DocShapeGroups.h"
#include "wordformats/doc/DocStreams.h"
#include "wordformats/doc/DocTextWalk.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kCpSize = 4;
constexpr size_t kFspaSize = 26;
constexpr size_t kTextBoxDataSize = 22;
constexpr uint32_t kSpidStep = 1024;
constexpr int kMaxSpidRounds = 4;

constexpr int32_t kSpTextId = 128;
constexpr int kTextIdShift = 16;
constexpr size_t kArrayHeaderSize = 6;
constexpr size_t kArrayElementSizeAt = 4;
constexpr uint16_t kShortPointSize = 4;
constexpr uint16_t kShortPointMarker = 0xFFF0;
constexpr uint16_t kLongPointSize = 8;
// The fill's boolean property: fFilled, and the bit saying that fFilled is given.
constexpr uint16_t kSpFillBooleans = 447;
constexpr uint32_t kFilledBit = 1u << 4;
constexpr uint32_t kUseFilledBit = 1u << 20;
// A colour whose high byte is set names a scheme or system colour, not an RGB value.
constexpr uint32_t kColorFlagsMask = 0xFF000000u;
constexpr uint32_t kWhite = 0x00FFFFFFu;
// WordArt: the shape types of text effects, and their text, font, fill opacity and turn.
constexpr int32_t kShapeTypeFirstTextEffect = 136;
constexpr int32_t kShapeTypeLastTextEffect = 175;
constexpr uint16_t kSpRotation = 4;
constexpr uint16_t kSpTextEffectText = 192;
constexpr uint16_t kSpTextEffectFont = 197;
constexpr uint16_t kSpFillOpacity = 386;

// The simple properties a floating shape gives.
constexpr int32_t kFloatingProperties[] = {
    kSpLockAspectRatio, kSpWrapDistLeft, kSpWrapDistTop,     kSpWrapDistRight,
    kSpWrapDistBottom,  kSpPosH,         kSpPosRelH,         kSpPosV,
    kSpPosRelV,         kSpLayoutInCell, kSpPictureContrast, kSpPictureBrightness,
    kSpPictureFlags};

// The wrap polygon of property 899: an array of points of 16 or 32 bits each way.
std::vector<WrapPoint> ReadPolygon(std::string_view data)
{
    const platform::LittleEndianView view(data);
    if (!view.Has(0, kArrayHeaderSize))
        return {};
    const uint16_t elementSize = view.U16(kArrayElementSizeAt);
    const bool isShort = elementSize == kShortPointSize || elementSize == kShortPointMarker;
    if (!isShort && elementSize != kLongPointSize)
        return {};
    const size_t size = isShort ? kShortPointSize : kLongPointSize;
    std::vector<WrapPoint> points;
    for (size_t at = kArrayHeaderSize; view.Has(at, size); at += size) {
        if (isShort)
            points.emplace_back(view.S16(at), view.S16(at + 2));
        else
            points.emplace_back(view.S32(at), view.S32(at + 4));
    }
    return points;
}

bool IsTextEffect(int32_t shapeType)
{
    return shapeType >= kShapeTypeFirstTextEffect && shapeType <= kShapeTypeLastTextEffect;
}

// A complex string property: UTF-16, ending at its first null.
QString ArtString(std::string_view data)
{
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data.data()),
                                      static_cast<qsizetype>(data.size() / 2));
    const qsizetype end = text.indexOf(QChar::Null);
    return end < 0 ? text : text.left(end);
}

} // namespace

DocDrawings::DocDrawings(DocReadState &state, TDocDrawingBlocks blocks)
    : state_(state), blocks_(std::move(blocks))
{
}

std::optional<TDocFspa> DocDrawings::AnchorAt(int64_t cp, const DocTextWalk &walk) const
{
    const bool header = walk.Story() == dsHeaders;
    const std::string &plc = header ? blocks_.headerAnchors : blocks_.mainAnchors;
    // Header anchors count from the header story's start.
    const int64_t wanted = header ? cp - walk.StoryStart() : cp;
    const size_t n = DocPlcCount(plc, kFspaSize);
    const platform::LittleEndianView view(plc);
    for (size_t i = 0; i < n; ++i) {
        if (view.S32(i * kCpSize) != wanted)
            continue;
        const size_t at = (n + 1) * kCpSize + i * kFspaSize;
        return TDocFspa{view.U32(at),      view.S32(at + 4),  view.S32(at + 8),
                        view.S32(at + 12), view.S32(at + 16), view.U16(at + 20)};
    }
    return std::nullopt;
}

void DocDrawings::InsertDrawnObject(int64_t cp, DocTextWalk &walk)
{
    if (!state_.word97)
        return;
    const std::optional<TDocFspa> fspa = AnchorAt(cp, walk);
    if (!fspa)
        return;
    // A shape id that names no picture or text box is tried again 1024 lower, a few
    // times at most, however large a damaged file's id is.
    uint32_t spid = fspa->spid;
    for (int round = 0; round < kMaxSpidRounds; ++round, spid -= kSpidStep) {
        const Found found = Search(spid);
        if (found.blip > 0) {
            DocInsertFloatingPicture(state_, found.props, found.references, *fspa,
                                     bses_[found.blip - 1], walk);
            return;
        }
        if (found.textBox >= 0 && (walk.Story() == dsMain || walk.Story() == dsHeaders)) {
            PlaceTextBox(found, walk);
            return;
        }
        if (!found.wordArt.text.isEmpty()) {
            InsertWordArt(found, *fspa, walk);
            return;
        }
        if (!found.group.empty()) {
            InsertGroupPictures(found, *fspa, walk);
            return;
        }
        if (spid <= kSpidStep)
            return;
    }
}

DocDrawings::Found DocDrawings::Search(uint32_t spid)
{
    Found found;
    found.props.SetProp(kSpShapeType, kShapeTypePictureFrame);
    // The picture records depend on the drawing group alone: they are gathered once.
    const bool readGroup = !groupRead_;
    groupRead_ = true;
    const std::string_view bytes = blocks_.drawingGroup;
    size_t at = 0;
    while (const auto record = DocArtRecordAt(bytes, at)) {
        // A drawing's one-byte label stands between the containers.
        if (record->type < kArtFirstRecordType) {
            ++at;
            continue;
        }
        if (record->type == kArtDrawingGroup) {
            if (readGroup)
                ScanDrawingGroup(record->data);
        } else if (record->type == kArtDrawing) {
            shapeNumber_ = 0;
            collecting_ = false;
            ScanDrawing(record->data, spid, found, 0);
        }
        at = record->next;
    }
    if (found.blip > static_cast<int32_t>(bses_.size()))
        found.blip = 0;
    return found;
}

void DocDrawings::ScanDrawingGroup(std::string_view records)
{
    DocForEachArtRecord(records, [&](const TArtRecord &record) {
        if (record.type == kArtBlipStore)
            DocForEachArtRecord(record.data, [&](const TArtRecord &bse) {
                if (bse.type == kArtBse)
                    bses_.push_back(bse.data);
                return true;
            });
        return true;
    });
}

void DocDrawings::ScanDrawing(std::string_view records, uint32_t spid, Found &found, int depth)
{
    DocForEachArtRecord(records, [&](const TArtRecord &record) {
        if (record.type == kArtGroupContainer || record.type == kArtShapeContainer) {
            if (record.type == kArtGroupContainer && DocArtGroupShapeId(record.data) == spid)
                found.group = record.data;
            if (depth < kMaxArtNesting)
                ScanDrawing(record.data, spid, found, depth + 1);
        } else if (record.type == kArtShape) {
            ++shapeNumber_;
            const auto type = static_cast<int32_t>(record.instance);
            // A named group's own shape follows its container, already found above.
            collecting_ = platform::LittleEndianView(record.data).U32(0) == spid &&
                          (type == kShapeTypePictureFrame || type == kShapeTypeTextBox ||
                           IsTextEffect(type) || !found.group.empty());
            if (collecting_) {
                found.matched = true;
                found.props.StackingOrder = shapeNumber_;
            }
        } else if (collecting_ && DocIsArtPropertyTable(record.type)) {
            TakeProperties(record, found);
        }
        return true;
    });
}

void DocDrawings::TakeProperties(const TArtRecord &table, Found &found) const
{
    for (const TArtProperty &p : DocReadArtProperties(table)) {
        if (p.blipId && !p.complex) {
            if (p.value >= 1)
                found.blip = static_cast<int32_t>(std::min<uint32_t>(p.value, INT32_MAX));
        } else if (p.complex) {
            if (p.id == kSpWrapPolygonVertices)
                found.props.WrapPolygon = ReadPolygon(p.complexData);
            else if (p.id == kSpTextEffectText)
                found.wordArt.text = ArtString(p.complexData);
            else if (p.id == kSpTextEffectFont)
                found.wordArt.fontFamily = ArtString(p.complexData);
        } else if (p.id == kSpTextId) {
            found.textBox = static_cast<int32_t>(p.value >> kTextIdShift) - 1;
        } else if (p.id == kSpFillColor) {
            found.fillColor = p.value;
        } else if (p.id == kSpPosRelH) {
            found.references.horizontal = static_cast<int32_t>(p.value);
        } else if (p.id == kSpPosRelV) {
            found.references.vertical = static_cast<int32_t>(p.value);
        } else if (p.id == kSpRotation) {
            found.wordArt.rotation = static_cast<int32_t>(p.value) / double{kFixedOne};
        } else if (p.id == kSpFillOpacity) {
            found.wordArt.fillOpacity = std::min(p.value / double{kFixedOne}, 1.0);
        } else if (p.id == kSpFillBooleans) {
            if ((p.value & kUseFilledBit) != 0)
                found.filled = (p.value & kFilledBit) != 0;
        } else {
            DocTakeSimpleArtProperty(p, kFloatingProperties, found.props);
        }
    }
}

void DocDrawings::StartTextBoxStory(TDocStory story, int64_t storyStart, int32_t firstPar)
{
    boxStory_ = story == dsHeaderTextBoxes ? 1 : 0;
    firstPar_ = firstPar;
    const std::string &plc = boxStory_ ? blocks_.headerTextBoxes : blocks_.textBoxes;
    const size_t n = DocPlcCount(plc, kTextBoxDataSize);
    const platform::LittleEndianView view(plc);
    boxEnds_.clear();
    nextBoxEnd_ = 0;
    // The last entry is a dummy: each other box ends where the next entry begins.
    for (size_t i = 1; i < n; ++i)
        boxEnds_.push_back(storyStart + view.S32(i * kCpSize));
}

void DocDrawings::BeforeTextBoxChar(int64_t cp, DocTextWalk &walk)
{
    while (nextBoxEnd_ < boxEnds_.size() && boxEnds_[nextBoxEnd_] <= cp) {
        ++nextBoxEnd_;
        walk.Flush();
        std::vector<std::unique_ptr<TPar>> box;
        for (int32_t count = walk.ParIndex() - firstPar_; count > 0; --count)
            box.push_back(state_.doc.RemoveParagraph(firstPar_));
        boxes_[boxStory_].push_back(std::move(box));
    }
}

// The model has no floating text frame: a box's text is placed at its anchor. A box
// filled with a colour gives that colour to its paragraphs that have no shading of their
// own, so white words written on a dark box stay readable. White, the usual fill, is left
// out: it would add shading that shows nothing.
void DocDrawings::ShadeWithBoxFill(const Found &found,
                                   const std::vector<std::unique_ptr<TPar>> &paragraphs)
{
    if (!found.filled || !found.fillColor || (*found.fillColor & kColorFlagsMask) != 0 ||
        *found.fillColor == kWhite)
        return;
    for (const auto &par : paragraphs)
        if (par->Attrs().Shading == kAutoColor)
            par->Attrs().Shading = static_cast<int32_t>(*found.fillColor);
}

void DocDrawings::PlaceTextBox(const Found &found, DocTextWalk &walk)
{
    const int story = walk.Story() == dsHeaders ? 1 : 0;
    auto &boxes = boxes_[story];
    if (static_cast<size_t>(found.textBox) >= boxes.size() || boxes[found.textBox].empty())
        return;
    ShadeWithBoxFill(found, boxes[found.textBox]);
    walk.PlaceParagraphs(std::move(boxes[found.textBox]));
    boxes[found.textBox].clear();
}

// The model has no text effects: the WordArt becomes a picture of what it shows.
void DocDrawings::InsertWordArt(const Found &found, const TDocFspa &fspa, DocTextWalk &walk)
{
    WordArtText art = found.wordArt;
    art.width = fspa.right - fspa.left;
    art.height = fspa.bottom - fspa.top;
    if (found.fillColor && (*found.fillColor & kColorFlagsMask) == 0)
        art.fillColor = *found.fillColor;
    if (const std::optional<std::string> svg = DrawWordArt(art))
        DocInsertFloatingSvg(state_, found.props, found.references, fspa, *svg, walk);
}

// Each picture of a group floats on its own at the group's anchor, placed where the group
// puts it; the group gives its wrap and position references, the member its picture.
void DocDrawings::InsertGroupPictures(const Found &group, const TDocFspa &fspa, DocTextWalk &walk)
{
    const TArtRect placed{fspa.left, fspa.top, fspa.right, fspa.bottom};
    for (const TDocGroupPicture &member : DocGroupPictures(group.group, placed)) {
        Found picture;
        picture.props.Assign(group.props);
        // The group's wrap outline is drawn round the whole group, not round a member.
        picture.props.WrapPolygon.clear();
        picture.props.StackingOrder = group.props.StackingOrder + member.order;
        DocForEachArtRecord(member.shape, [&](const TArtRecord &record) {
            if (DocIsArtPropertyTable(record.type))
                TakeProperties(record, picture);
            return true;
        });
        if (picture.blip <= 0 || picture.blip > static_cast<int32_t>(bses_.size()))
            continue;
        TDocFspa memberFspa = fspa;
        memberFspa.left = member.rect.left;
        memberFspa.top = member.rect.top;
        memberFspa.right = member.rect.right;
        memberFspa.bottom = member.rect.bottom;
        DocInsertFloatingPicture(state_, picture.props, group.references, memberFspa,
                                 bses_[picture.blip - 1], walk);
    }
}
