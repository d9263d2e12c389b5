// The list table, the list override table and the paragraph's list: lists are read into
// definitions, and each override gives the document a list that paragraphs refer to.
#include "files/rtf/RtfListTables.h"

#include "document/StyleListRefusal.h"
#include "document/TPar.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfByteClasses.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

#include <algorithm>
#include <array>

namespace {

// Marks an option that an override did not give; OverlayLevel skips it and the list's own option
// stays.
constexpr uint8_t kUnsetOption = 255;
constexpr size_t kMaxLevelTextLength = 255;
constexpr int32_t kLastLevel = kListLevelCount - 1;

// The words of character and paragraph formatting that a list level takes.
constexpr std::array<int32_t, 71> kListLevelWords = {
    RtfKeyword("b"),          RtfKeyword("caps"),        RtfKeyword("cf"),
    RtfKeyword("charscalex"), RtfKeyword("dn"),          RtfKeyword("embo"),
    RtfKeyword("expnd"),      RtfKeyword("expndtw"),     RtfKeyword("f"),
    RtfKeyword("fi"),         RtfKeyword("fs"),          RtfKeyword("hyphpar"),
    RtfKeyword("i"),          RtfKeyword("impr"),        RtfKeyword("jclisttab"),
    RtfKeyword("keep"),       RtfKeyword("keepn"),       RtfKeyword("keepnoff"),
    RtfKeyword("keepoff"),    RtfKeyword("kerning"),     RtfKeyword("li"),
    RtfKeyword("nosupersub"), RtfKeyword("nowidctlpar"), RtfKeyword("outl"),
    RtfKeyword("pagebb"),     RtfKeyword("pagebboff"),   RtfKeyword("plain"),
    RtfKeyword("qc"),         RtfKeyword("qj"),          RtfKeyword("ql"),
    RtfKeyword("qr"),         RtfKeyword("ri"),          RtfKeyword("sa"),
    RtfKeyword("sb"),         RtfKeyword("scaps"),       RtfKeyword("shad"),
    RtfKeyword("sl"),         RtfKeyword("slmult"),      RtfKeyword("strike"),
    RtfKeyword("striked"),    RtfKeyword("sub"),         RtfKeyword("super"),
    RtfKeyword("tb"),         RtfKeyword("tldot"),       RtfKeyword("tlhyph"),
    RtfKeyword("tlul"),       RtfKeyword("tqc"),         RtfKeyword("tqdec"),
    RtfKeyword("tqr"),        RtfKeyword("tx"),          RtfKeyword("ul"),
    RtfKeyword("ulc"),        RtfKeyword("uld"),         RtfKeyword("uldash"),
    RtfKeyword("uldashd"),    RtfKeyword("uldashdd"),    RtfKeyword("uldb"),
    RtfKeyword("ulhwave"),    RtfKeyword("ulldash"),     RtfKeyword("ulnone"),
    RtfKeyword("ulth"),       RtfKeyword("ulthd"),       RtfKeyword("ulthdash"),
    RtfKeyword("ulthdashd"),  RtfKeyword("ulthdashdd"),  RtfKeyword("ulthldash"),
    RtfKeyword("ululdbwave"), RtfKeyword("ulw"),         RtfKeyword("ulwave"),
    RtfKeyword("up"),         RtfKeyword("widctlpar")};

// Filters what a level may dispatch: a word outside the array, such as \par, is ignored there
// instead of acting on the document. The search is linear, so the array's order carries no
// meaning.
bool IsListLevelWord(int32_t keyword)
{
    return std::find(kListLevelWords.begin(), kListLevelWords.end(), keyword) !=
           kListLevelWords.end();
}

// The flag is set only while ReadListOverride reads its group. It decides whether \listid, \ls,
// \listlevel and \levelstartat fill the override or something else.
bool ReadingOverride(const RtfReader &reader)
{
    return (reader.Flags & rfListOverride) != 0;
}

// The list being read is the last one added. It relies on ListDefinitions not being empty, which
// the placeholder entry provides.
TRtfListDefinition &LastList(RtfReader &reader)
{
    return reader.ListDefinitions.back();
}

// The level that \listlevel and \leveltext fill.
TListLevel &TargetLevel(RtfReader &reader)
{
    // Inside an override the level is a slot that holds only the changes; AttachOverride later
    // lays it over a copy of the list.
    if (ReadingOverride(reader))
        return reader.Override.Slots[reader.Override.Level];
    TRtfListDefinition &list = LastList(reader);
    // Levels beyond the last one are written into the last one again, so surplus \listlevel groups
    // cannot index past the array.
    return list.List->Levels[std::min(list.LevelCount, kLastLevel)];
}

// Walks a destination through its closing brace: each control word goes to onWord
// (lexed into the reader's token), each group is read as a nested destination.
template <typename OnWord> void WalkWordsAndDestinations(RtfReader &reader, OnWord onWord)
{
    TLoadContext &context = reader.Context;
    while (context.ReadPos < context.End) {
        uint8_t *p = context.ReadPos;
        if (*p == '}') {
            reader.Advance(1);
            break;
        }
        // A backslash that starts no control word is stepped over together with the byte after it,
        // so the brace of an escaped \} does not end the destination.
        if (IsRtfControlWordStart(p, context.End))
            onWord(reader.TakeControlWord());
        else if (*p == '{')
            reader.ReadNestedDestination();
        else
            reader.Advance(*p == '\\' ? 2 : 1);
        LoaderRefillIfNeeded(context);
    }
}

void ReadListTable(RtfReader &reader, int32_t)
{
    TLoadContext &context = reader.Context;
    TPar *current = context.Par;
    // Whatever the table's groups write to the current paragraph lands in a throwaway one, so the
    // document's text and formatting stay as they were.
    auto scratch = std::make_unique<TPar>(nullptr);
    context.Par = scratch.get();
    reader.ReadGroupRest(false);
    // The real paragraph must be put back before the function returns, because scratch is freed
    // there and Par would be left pointing at it.
    context.Par = current;
    context.ListTableRead = true;
}

// Adds the definition before reading the group, because the nested words and levels find it
// through LastList. With the placeholder counted, a size above kMaxRtfLists means that many real
// lists are stored, and a further group is skipped unread.
void ReadList(RtfReader &reader, int32_t)
{
    // The first entry is the placeholder.
    if (reader.ListDefinitions.size() > kMaxRtfLists) {
        reader.SkipToGroupEnd();
        return;
    }
    reader.ListDefinitions.push_back({0, 0, NewAutoList()});
    reader.ReadGroupRest(false);
}

void OnListWord(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                TParAttrs &)
{
    switch (keyword) {
    // In an override the id names the list to be overridden; in the list table it is the id of the
    // list itself. AttachOverride matches the two.
    case RtfKeyword("listid"):
        if (ReadingOverride(reader))
            reader.Override.Id = RtfParamValue(token);
        else
            LastList(reader).Id = RtfParamValue(token);
        break;
    case RtfKeyword("listsimple"):
        LastList(reader).List->SingleLevel = static_cast<uint8_t>(RtfParamOrOne(token));
        break;
    case RtfKeyword("listhybrid"):
        LastList(reader).List->SingleLevel = 0;
        break;
    case RtfKeyword("listoverridestartat"):
        // Remembered until the override group has been read; AttachOverride then makes a separate
        // list instead of sharing an existing one.
        reader.Flags |= rfOverrideStartAt;
        break;
    default: // levelstartat directly in an override's \lfolevel
        if (ReadingOverride(reader))
            reader.Override.Slots[reader.Override.Level].StartNumber = RtfParamValue(token);
        break;
    }
}

// Takes one word of a \listlevel group. The parameter comes from reader.Token, which the walk has
// just filled, so it must be read before a dispatch or another lexing step can replace the token.
void ApplyLevelWord(RtfReader &reader, TListLevel &level, int32_t keyword)
{
    const int32_t n = RtfParamValue(reader.Token);
    switch (keyword) {
    case RtfKeyword("levelstartat"):
        level.StartNumber = n;
        break;
    case RtfKeyword("levelnfc"):
        level.NumberFormat = n;
        break;
    case RtfKeyword("leveljc"):
        // Values outside the range are pulled to its ends before the narrowing cast: \leveljc5
        // gives 2 and \leveljc-1 gives 0.
        level.Options[loAlignment] = static_cast<uint8_t>(std::clamp(n, 0, 2));
        break;
    case RtfKeyword("levelfollow"):
        level.Options[loFollow] = static_cast<uint8_t>(std::clamp(n, 0, 2));
        break;
    case RtfKeyword("levelnorestart"):
        level.Options[loNoRestart] = static_cast<uint8_t>(RtfParamOrOne(reader.Token));
        break;
    case RtfKeyword("levellegal"):
        level.Options[loLegal] = static_cast<uint8_t>(RtfParamOrOne(reader.Token));
        break;
    case RtfKeyword("levelpicture"):
        // Without list pictures read yet, the index waits for pictures named later.
        if (reader.PictureBullets.empty()) {
            level.HasPictureIndex = 1;
            level.PictureIndex = n;
        } else if (n >= 0 && size_t(n) < reader.PictureBullets.size()) {
            level.PictureBullet = reader.PictureBullets[size_t(n)];
        }
        break;
    default:
        // The level's own records are handed to the ordinary formatting handlers, so \b or \li
        // inside a level changes its label or its indents and not the running text.
        if (keyword >= 0 && IsListLevelWord(keyword))
            reader.DispatchWord(keyword, level.LabelFormat, level.ParFormat);
        break;
    }
}

void ReadListLevel(RtfReader &reader, int32_t)
{
    TListLevel &level = TargetLevel(reader);
    WalkWordsAndDestinations(reader,
                             [&](int32_t keyword) { ApplyLevelWord(reader, level, keyword); });
    // The count moves on only after the whole group is read, so a nested \leveltext still finds
    // the same level through TargetLevel. In an override the slot is advanced by ReadOverrideLevel
    // instead.
    if (!ReadingOverride(reader)) {
        TRtfListDefinition &list = LastList(reader);
        list.LevelCount = std::min(list.LevelCount + 1, kLastLevel);
    }
}

void ReadLevelText(RtfReader &reader, int32_t)
{
    TListLevel &level = TargetLevel(reader);
    WideString text = reader.ReadDestinationString(true);
    // The closing semicolon goes first, then the length prefix, and the length limit is applied
    // last to what remains. The units 2, 0, '.', ';' thus become 0, '.'. A text of ";" alone is
    // empty after the first step, hence the second test.
    if (!text.empty() && text.back() == u';')
        text.pop_back();
    if (!text.empty())
        text.erase(0, 1); // the length prefix
    if (text.size() > kMaxLevelTextLength)
        text.resize(kMaxLevelTextLength);
    level.LevelText = text;
}

void ReadListPicture(RtfReader &reader, int32_t)
{
    // While the flag is set, ReadPicture puts each picture it stores into PictureBullets and not
    // into the current paragraph.
    reader.Flags |= rfListPicture;
    reader.ReadGroupRest(false);
    reader.Flags &= ~rfListPicture;
}

// Gives an override slot in which the start, the format and the options hold marks for "not
// given". Zero would not do as a mark, since it is a valid start number and option.
TListLevel UnsetLevel()
{
    TListLevel level;
    level.StartNumber = INT32_MIN;
    level.NumberFormat = INT32_MIN;
    std::fill(std::begin(level.Options), std::end(level.Options), kUnsetOption);
    ClearCharAttrs(level.LabelFormat);
    ClearParAttrs(level.ParFormat);
    return level;
}

// Copies only what the override gave. A slot with StartNumber 5 and NumberFormat INT32_MIN changes
// the start and keeps the list's number format.
void OverlayLevel(TListLevel &level, const TListLevel &slot)
{
    if (slot.StartNumber != INT32_MIN)
        level.StartNumber = slot.StartNumber;
    if (slot.NumberFormat != INT32_MIN)
        level.NumberFormat = slot.NumberFormat;
    for (int i = 0; i < 3; ++i)
        if (slot.Options[i] != kUnsetOption)
            level.Options[i] = slot.Options[i];
    // An empty text counts as not given, so an override cannot blank the list's text.
    if (!slot.LevelText.empty())
        level.LevelText = slot.LevelText;
    OverlayCharAttrs(level.LabelFormat, slot.LabelFormat);
    OverlayParFields(level.ParFormat, slot.ParFormat);
}

// The document list at position takes the override number; a number names the last
// document list that takes it.
void TakeOverride(RtfReader &reader, size_t position, int32_t number)
{
    // The map holds positions in DocumentLists, not handles. If number 3 was stored with position
    // 1 and is taken again at position 4, it ends at 4; taking it at position 2 afterwards leaves
    // 4.
    const auto [entry, added] = reader.ListOfOverride.try_emplace(number, position);
    if (!added)
        entry->second = std::max(entry->second, position);
    reader.Doc.List(reader.DocumentLists[position].Handle)->OverrideNumbers.push_back(number);
}

// The first document list made for the same list takes this override too.
bool AddToDocumentList(RtfReader &reader, int32_t id, int32_t number)
{
    for (size_t position = 0; position < reader.DocumentLists.size(); ++position)
        if (reader.DocumentLists[position].Id == id) {
            TakeOverride(reader, position, number);
            return true;
        }
    // No document list exists yet for this id, which tells AttachOverride to create one.
    return false;
}

// Turns the override just read into a document list, or adds its number to an existing one. When
// no definition has the override's id, nothing is recorded and the number stays unknown to
// DocumentListOfOverride.
void AttachOverride(RtfReader &reader)
{
    const TRtfListOverride &override = reader.Override;
    const bool startAt = (reader.Flags & rfOverrideStartAt) != 0;
    // Goes backwards so that the later of two definitions with the same id is used, and stops
    // before the placeholder at index 0. With only the placeholder present the loop does not run.
    for (size_t i = reader.ListDefinitions.size() - 1; i >= 1; --i) {
        const TRtfListDefinition &definition = reader.ListDefinitions[i];
        if (definition.Id != override.Id)
            continue;
        // Overrides without a new start share one document list. One with \listoverridestartat
        // always gets its own copy, so its start number does not reach paragraphs of the other
        // overrides.
        if (!startAt && AddToDocumentList(reader, override.Id, override.Number))
            return;
        // The overlay works on a copy, because further overrides may refer to the same definition
        // and need it unchanged.
        std::unique_ptr<TAutoList> list = CopyAutoList(*definition.List);
        list->ListId = override.Id;
        // A single-level list takes changes for level 0 only, even if the override filled more
        // slots.
        const int levels = list->SingleLevel ? 1 : kListLevelCount;
        for (int level = 0; level < levels; ++level)
            OverlayLevel(list->Levels[level], override.Slots[level]);
        const ObjectHandle handle = reader.Doc.AddList(std::move(list));
        // The entry must be in DocumentLists before TakeOverride, which looks up the handle by
        // position. With two lists already there, the new one is at position 2.
        reader.DocumentLists.push_back({handle, override.Id});
        TakeOverride(reader, reader.DocumentLists.size() - 1, override.Number);
        return;
    }
}

// Reads one override into the reader's single Override record and attaches it once the group is
// complete. Groups beyond the limit are skipped; the counter also includes overrides that matched
// no list.
void ReadListOverride(RtfReader &reader, int32_t)
{
    if (reader.OverridesRead == kMaxRtfListOverrides) {
        reader.SkipToGroupEnd();
        return;
    }
    ++reader.OverridesRead;
    TRtfListOverride &override = reader.Override;
    // The record is reused, so each field is reset first. Otherwise a group without \listid would
    // take the id of the override before it, and old slots would change the wrong list.
    override.Id = INT32_MIN;
    override.Number = 0;
    override.Level = 0;
    std::fill(std::begin(override.Slots), std::end(override.Slots), UnsetLevel());
    reader.Flags |= rfListOverride;
    // Cleared before the group is read and not after it, because AttachOverride still needs to see
    // what the group set.
    reader.Flags &= ~rfOverrideStartAt;
    reader.ReadGroupRest(false);
    reader.Flags &= ~rfListOverride;
    AttachOverride(reader);
}

void ReadOverrideLevel(RtfReader &reader, int32_t)
{
    reader.ReadGroupRest(false);
    // Advanced after the group, so the first \lfolevel fills slot 0 and the second slot 1. Surplus
    // groups stay on the last slot.
    reader.Override.Level = std::min(reader.Override.Level + 1, kLastLevel);
}

// An unknown number gives kNoHandle, which OnParagraphList tests as false.
ObjectHandle DocumentListOfOverride(const RtfReader &reader, int32_t number)
{
    const auto entry = reader.ListOfOverride.find(number);
    return entry != reader.ListOfOverride.end() ? reader.DocumentLists[entry->second].Handle
                                                : kNoHandle;
}

// The meaning of \ls depends on where it stands. An override takes it as its own number, a style
// keeps the raw number until RtfAttachStyleLists, and a paragraph gets the document list at once.
// In a paragraph, 0 refuses the style's list and an unknown number leaves the list as it was.
void OnParagraphList(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &,
                     TParAttrs &par)
{
    const int32_t n = RtfParamValue(token);
    // Numbers below 1 become 1, since \ls0 on a paragraph means no list and could never refer to
    // an override.
    if (ReadingOverride(reader))
        reader.Override.Number = n <= 0 ? 1 : n;
    else if (reader.Flags & rfStyleSheet)
        par.List = n;
    else if (n == 0)
        RefuseStyleList(par);
    else if (const ObjectHandle list = DocumentListOfOverride(reader, n))
        par.List = list;
}

// Old-style numbering of a paragraph or a style: a single-level list of its own.
void ReadOldNumbering(RtfReader &reader, int32_t)
{
    TLoadContext &context = reader.Context;
    TListLevel level;
    level.StartNumber = 1; // numbering without \pnstart counts from 1
    level.NumberFormat = nfDecimal;
    ClearCharAttrs(level.LabelFormat);
    ClearParAttrs(level.ParFormat);
    // Each group names its own texts: a bullet after a numbered paragraph does not take
    // the number's full stop.
    reader.NumberingTextBefore.clear();
    reader.NumberingTextAfter.clear();
    // A style is the target only when the style sheet is being read and a style is open; otherwise
    // the numbering goes to the current paragraph.
    const bool style = (reader.Flags & rfStyleSheet) && reader.ReadingStyle;
    TParAttrs &target = style ? reader.ReadingStyle->ParAttrs : context.Par->Attrs();
    // The walk also reads the nested \pntxtb and \pntxta groups, whose handler leaves the texts in
    // the reader. They are therefore complete only after the walk.
    WalkWordsAndDestinations(reader, [&](int32_t keyword) {
        const int32_t n = RtfParamValue(reader.Token);
        switch (keyword) {
        case RtfKeyword("pnf"):
            level.LabelFormat[caFont] = reader.FontByNumber(n).Font;
            break;
        case RtfKeyword("pnlvl"):
            // The file counts levels from 1 and the list from 0: \pnlvl1 gives 0, \pnlvl0 is held
            // at 0 and a level that is too high becomes the last one.
            target.ListLevel = static_cast<int8_t>(std::clamp(n - 1, 0, kLastLevel));
            break;
        case RtfKeyword("pnlvlblt"):
            level.NumberFormat = nfFirstBullet;
            target.ListLevel = 0;
            break;
        case RtfKeyword("pnstart"):
            level.StartNumber = n;
            break;
        case RtfKeyword("pnprev"):
            level.IncludesPreviousLevels = static_cast<uint8_t>(RtfParamOrOne(reader.Token));
            break;
        default:
            break;
        }
    });
    // Without any text, or without a level from this group or from earlier formatting, no list is
    // made. The second test also keeps a negative level from indexing Levels below.
    const bool hasText = !reader.NumberingTextBefore.empty() || !reader.NumberingTextAfter.empty();
    if (!hasText || target.ListLevel < 0)
        return;
    const TParAttrs &par = context.Par->Attrs();
    level.ParFormat.FirstIndent = par.FirstIndent;
    level.ParFormat.LeftIndent = par.LeftIndent;
    level.TextBefore = reader.NumberingTextBefore;
    level.TextAfter = reader.NumberingTextAfter;
    level.LevelText = level.TextBefore + level.TextAfter;
    std::unique_ptr<TAutoList> list = NewAutoList();
    list->SingleLevel = 1;
    // The level is stored at the target's own ListLevel, even though the list is marked as
    // single-level, so the paragraph's level and the filled entry agree.
    list->Levels[target.ListLevel] = level;
    target.List = reader.Doc.AddList(std::move(list));
}

// Serves both text groups and only stores the string; ReadOldNumbering copies it into the level
// after its walk.
void ReadNumberingText(RtfReader &reader, int32_t keyword)
{
    WideString &text =
        keyword == RtfKeyword("pntxtb") ? reader.NumberingTextBefore : reader.NumberingTextAfter;
    text = reader.ReadDestinationString(false);
}

} // namespace

// Must run once, after the override table. A second run would take the handles stored by the first
// for override numbers and look them up again.
void RtfAttachStyleLists(RtfReader &reader)
{
    TStyleList &styles = reader.Doc.Styles();
    for (int32_t i = 0; i < styles.Count(); ++i) {
        TParAttrs &attrs = styles[i].ParAttrs;
        // 0 and kUnsetParAttr are not override numbers and must survive: looking up the unset mark
        // would turn "not given" into "no list".
        if (attrs.List != 0 && attrs.List != kUnsetParAttr)
            attrs.List = DocumentListOfOverride(reader, attrs.List);
    }
}

void AddRtfListHandlers(RtfHandlerTable &table)
{
    // \levelstartat is registered for its place directly in \lfolevel. The words of \listlevel
    // such as \levelnfc need no entry here, because ReadListLevel hands each word it walks to
    // ApplyLevelWord.
    for (const char *word :
         {"listid", "listsimple", "listhybrid", "listoverridestartat", "levelstartat"})
        table.Words[LookupRtfKeyword(word)] = OnListWord;
    table.Words[RtfKeyword("ls")] = OnParagraphList;
    auto &destinations = table.Destinations;
    destinations[RtfKeyword("listtable")] = ReadListTable;
    destinations[RtfKeyword("list")] = ReadList;
    destinations[RtfKeyword("listlevel")] = ReadListLevel;
    destinations[RtfKeyword("leveltext")] = ReadLevelText;
    destinations[RtfKeyword("listpicture")] = ReadListPicture;
    destinations[RtfKeyword("listoverride")] = ReadListOverride;
    destinations[RtfKeyword("lfolevel")] = ReadOverrideLevel;
    destinations[RtfKeyword("pn")] = ReadOldNumbering;
    destinations[RtfKeyword("pntxtb")] = ReadNumberingText;
    destinations[RtfKeyword("pntxta")] = ReadNumberingText;
}
