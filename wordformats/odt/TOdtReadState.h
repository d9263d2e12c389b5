#pragma once
// The ODT reader's state for one read, reached by every ODT reading routine; the load's
// context is reached through it. The XML pass it holds releases every parsed tree when
// the read ends, however it ends.
#include "document/styles/TStyleList.h"
#include "files/ReaderFailure.h"
#include "files/TLoadContext.h"
#include "files/xml/TXmlPass.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The walk goes no deeper than this into the element tree; deeper nesting is a hostile
// file and fails the read.
constexpr int32_t kMaxOdtWalkDepth = 400;
// The characters one file may make, however it repeats spaces and elements.
constexpr int64_t kMaxOdtTextUnits = int64_t{1} << 25;
constexpr size_t kMaxOdtFaces = 4096;
// Outline level of body text, and the table-of-contents level outside one.
constexpr int32_t kOdtBodyLevel = 9;

// The story being read.
enum TOdtStory : uint8_t
{
    osMain = 0,
    osFootnote = 1,
    osEndnote = 2,
    osHeaderFooter = 3,
};

class OdtLimitBroken : public ReaderFailure
{
public:
    using ReaderFailure::ReaderFailure;
};

// What the file says of a style beside the formats the style record holds.
struct TOdtStyleInfo
{
    AnsiString FileName; // "_qmr_" in front for automatic styles of styles.xml
    AnsiString ParentName;
    AnsiString NextName;
    WideString MasterPage;
    TCharAttrs OwnChar{}; // only what the style element says
    TParAttrs OwnPar{};
};

// A style list and what the file says of each of its styles, by the same index.
struct TOdtStyles
{
    TStyleList *List = nullptr;
    std::vector<TOdtStyleInfo> Info;
};

// A list the reader made: its id and the list style it came from.
struct TOdtList
{
    ObjectHandle Handle = kNoHandle;
    AnsiString Id;
    AnsiString StyleName;
    uint16_t RelativeIndentLevels = 0; // one bit a level
};

// A paragraph or list met inside a paragraph, read after it, and the frame of the text box
// it stands in (nullptr when none).
struct TOdtDeferred
{
    TXML *Element;
    const TXML *TextBox;
};

struct TOdtReadState
{
    explicit TOdtReadState(TLoadContext &context) : Context(context), Doc(context.Doc) {}

    TLoadContext &Context;
    TDoc &Doc;
    TXmlPass Pass;
    TXML *ContentRoot = TXML::EmptyNode();
    TXML *StylesRoot = TXML::EmptyNode();
    uint8_t Story = osMain;
    bool TabsRelativeToIndent = true;
    TOdtStyles CommonParStyles;
    TOdtStyles CommonTextStyles;
    TStyleList AutoParList;
    TStyleList AutoTextList;
    TOdtStyles AutoParStyles;
    TOdtStyles AutoTextStyles;
    TCharAttrs ParFormat{};
    TCharAttrs CurrentFormat{};
    TCharAttrs WrittenFormat{};
    bool InsideParagraph = false;
    std::vector<TOdtDeferred> Deferred;
    bool ReadingDeferred = false;
    // The frame whose text box is being read; nullptr outside one.
    const TXML *TextBox = nullptr;
    ObjectHandle CurrentList = kNoHandle;
    int32_t ListLevel = -1;
    bool ItemStart = false;
    bool ListHeader = false;
    std::vector<TOdtList> Lists;
    WideString PendingMasterPage;
    bool HasPendingMasterPage = false;
    // A note's number mark, waiting for the start of the note's first paragraph.
    std::unique_ptr<TMemory> PendingNoteMark;
    int32_t PendingNoteMarkLength = 0;
    int32_t WalkDepth = 0;
    bool ReadingMeta = false;
    int32_t TocLevel = kOdtBodyLevel;
    bool InToc = false;
    bool ChapterFieldSeen = false;
    bool InSection = false;
    // Tables being built around the reading point; a table met inside one is read as
    // paragraphs of its cell.
    int32_t TableDepth = 0;
    // Rows built in this read, held to a limit.
    int32_t TableRowsRead = 0;
    // The table-of-contents level in force where each hyperlink was read.
    std::map<ObjectHandle, int32_t> LinkTocLevels;
    // The master page of each section that one started.
    std::map<ObjectHandle, WideString> SectionMasterPages;
    // The paragraph list a note or a header or footer is read into; nullptr for the main
    // text.
    std::vector<std::unique_ptr<TPar>> *StoryPars = nullptr;
    int64_t TextUnits = 0;
    int64_t ParsedUnits = 0;
    // The distinct faces this file registered: the program-wide font registry never
    // shrinks, so one file registers at most kMaxOdtFaces.
    std::set<WideString> Faces;

    // Counts units the file makes; past the budget the read fails.
    void Spend(int64_t units)
    {
        TextUnits += units;
        if (TextUnits > kMaxOdtTextUnits)
            throw OdtLimitBroken("ODT text beyond its budget");
    }
    // Counts the spaces the markup of each part asks for before the part is parsed, apart
    // from what the walk spends: a file past the budget is refused before any tree is
    // built.
    void SpendBeforeParsing(int64_t units)
    {
        ParsedUnits += units;
        if (ParsedUnits > kMaxOdtTextUnits)
            throw OdtLimitBroken("ODT text beyond its budget");
    }
};
