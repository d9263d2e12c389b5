/*
 * Writes the lists in use as three table blocks: the lists with their levels, the list overrides
 * and the list names. All three go by a list's position in writer.Lists, which ties a list to its
 * override and its name. DocCollectLists fills that vector and has to run before DocWriteLists, as
 * does the numbering of fonts and picture bullets, which the label formats refer to. PutLevel
 * serialises one level from the property strings that LevelPapx and LevelChpx build.
 */
#include "wordformats/doc/DocWriteLists.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/styles/TStyle.h"
#include "files/UsedLists.h"
#include "foundation/TTabManager.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocWritePictureBullets.h"
#include "wordformats/doc/DocWriteProps.h"

namespace {

constexpr size_t kPlfLstPair = 73;
constexpr size_t kSttbListNamesPair = 91;
constexpr uint32_t kLsidBase = 0xFFFF;
constexpr uint16_t kNoLevelStyle = 0x0FFF;
constexpr uint8_t kSimpleList = 1;
constexpr size_t kPlaceholderSlots = 9;
constexpr uint32_t kNoLfoData = 0xFFFFFFFF;
constexpr uint16_t kExtendedSttb = 0xFFFF;
constexpr size_t kLfoReserved = 8;
constexpr size_t kLfoTail = 4;
constexpr int kLegalShift = 2;
constexpr int kNoRestartShift = 3;

// The first list gets 1 + 0xFFFF = 0x10000. The list and its override both take the id from here,
// which is how a reader matches them.
uint32_t Lsid(size_t i)
{
    return static_cast<uint32_t>(i + 1) + kLsidBase;
}

// The 1-based places of the level-number placeholders in the level text.
std::string PlaceholderPositions(const WideString &text)
{
    // A text made of a placeholder, a full stop and another placeholder gives 1, 3 and seven
    // zeros; unused slots stay zero.
    std::string places(kPlaceholderSlots, '\0');
    size_t n = 0;
    for (size_t i = 0; i < text.size() && n < kPlaceholderSlots; ++i)
        if (text[i] <= kLastLevelPlaceholder)
            places[n++] = static_cast<char>(i + 1);
    return places;
}

std::string LevelPapx(const TDocWriter &writer, const TListLevel &level)
{
    TParAttrs par = level.ParFormat;
    // Style and list membership do not belong in a level's own formatting, and the tabs are
    // appended below as a separate sprm.
    for (int f : {pfTabTable, pfStyle, pfList, pfListLevel})
        ClearParAttr(par, f);
    std::string papx = DocBuildPapx(writer, par, false);
    // Read from the level itself, since the copy's tab table has just been cleared.
    const int32_t tabs = GetParAttr(level.ParFormat, pfTabTable);
    if (tabs > 0 && tabs != kUnsetParAttr) {
        PutWord(papx, kSprmPChgTabs);
        DocAppendTabsOperand(papx, {}, TabManager().Table(static_cast<int16_t>(tabs)));
    }
    return papx;
}

std::string LevelChpx(const TDocWriter &writer, const TListLevel &level)
{
    std::string chpx = DocBuildChpx(writer, level.LabelFormat);
    const std::optional<int32_t> bullet = DocPictureBulletIndex(writer, level);
    // Both sprms are written for a level without a picture as well, with index 0 and flag 0; the
    // flag tells that case from the picture bullet with index 0.
    PutValue(chpx, kSprmCPbiIBullet, 4, static_cast<uint32_t>(bullet.value_or(0)));
    PutValue(chpx, kSprmCPbiGrf, 2, bullet ? 1 : 0);
    return chpx;
}

void PutLevel(const TDocWriter &writer, std::string &out, const TListLevel &level)
{
    // Both strings are built first because their sizes precede them in the record.
    const std::string papx = LevelPapx(writer, level);
    const std::string chpx = LevelChpx(writer, level);
    PutLong(out, static_cast<uint32_t>(level.StartNumber));
    PutByte(out, static_cast<uint32_t>(level.NumberFormat));
    // Alignment takes the two low bits, legal numbering bit 2 and no restart bit 3: alignment 2
    // with legal numbering gives 2 + 4 = 6.
    PutByte(out, (level.Option(loAlignment) & 3u) |
                     (level.Option(loLegal) ? 1u : 0u) << kLegalShift |
                     (level.Option(loNoRestart) ? 1u : 0u) << kNoRestartShift);
    out += PlaceholderPositions(level.LevelText);
    PutByte(out, level.Option(loFollow));
    PutLong(out, 0);
    PutLong(out, 0);
    // The sizes stand in the opposite order to the data: chpx size first, but papx bytes first.
    PutByte(out, static_cast<uint32_t>(chpx.size()));
    PutByte(out, static_cast<uint32_t>(papx.size()));
    PutByte(out, 0);
    PutByte(out, 0);
    out += papx;
    out += chpx;
    // The text is prefixed with its length in UTF-16 units and has no terminator.
    PutWord(out, static_cast<uint32_t>(level.LevelText.size()));
    for (char16_t unit : level.LevelText)
        PutWord(out, unit);
}

} // namespace

void DocCollectLists(TDocWriter &writer)
{
    writer.Lists = CollectUsedLists(writer.Context);
}

void DocWriteLists(TDocWriter &writer)
{
    if (writer.Lists.empty())
        return;
    std::string lst;
    PutWord(lst, static_cast<uint32_t>(writer.Lists.size()));
    for (size_t i = 0; i < writer.Lists.size(); ++i) {
        const TAutoList &list = *writer.Doc.List(writer.Lists[i]);
        PutLong(lst, Lsid(i));
        PutLong(lst, 0);
        for (int level = 0; level < kListLevelCount; ++level)
            PutWord(lst, kNoLevelStyle);
        PutByte(lst, list.SingleLevel ? kSimpleList : 0);
        PutByte(lst, 0);
    }
    // The levels follow the headers of all lists, hence the second pass. A reader takes one level
    // for a simple list and nine for another, so UsedLevelCount has to agree with the SingleLevel
    // flag written above.
    for (ObjectHandle handle : writer.Lists) {
        const TAutoList &list = *writer.Doc.List(handle);
        for (int32_t level = 0; level < list.UsedLevelCount(); ++level)
            PutLevel(writer, lst, list.Levels[level]);
    }
    DocWriteTableBlock(writer, DocFibPairOffset(kPlfLstPair), lst);

    std::string lfo;
    PutLong(lfo, static_cast<uint32_t>(writer.Lists.size()));
    for (size_t i = 0; i < writer.Lists.size(); ++i) {
        PutLong(lfo, Lsid(i));
        lfo.append(kLfoReserved + kLfoTail, '\0');
    }
    // One entry per override, saying that it changes no level of its list.
    for (size_t i = 0; i < writer.Lists.size(); ++i)
        PutLong(lfo, kNoLfoData);
    DocWriteTableBlock(writer, DocFibBlockOffset(fbPlfLfo), lfo);

    std::string names;
    PutWord(names, kExtendedSttb);
    PutWord(names, static_cast<uint32_t>(writer.Lists.size()));
    PutWord(names, 0);
    // A zero length for each list: the names are written empty, but their count has to match the
    // lists.
    for (size_t i = 0; i < writer.Lists.size(); ++i)
        PutWord(names, 0);
    DocWriteTableBlock(writer, DocFibPairOffset(kSttbListNamesPair), names);
}
