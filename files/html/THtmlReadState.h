#pragma once
// The state of one HTML read, shared by the tree, the CSS and the conversion, and the
// state of one element while it is converted. The read works on the loader's context:
// the document being loaded and the paragraph being read.
#include "document/TAutoList.h"
#include "document/TCharAttrs.h"
#include "document/tables/TTableRow.h"
#include "files/TLoadContext.h"
#include "files/html/HtmlTagList.h"
#include "files/xml/TXML.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t kUnsetHtmlLength = INT32_MIN;
constexpr int32_t kDefaultHtmlAreaWidth = 12240;
constexpr int32_t kDefaultHtmlAreaHeight = 15840;
constexpr int32_t kMaxHtmlColumnSpan = kMaxTableCells;
constexpr int32_t kMaxHtmlRowSpan = 32767;

// Flags of an element being converted.
enum : uint8_t
{
    hfBlock = 1,
    hfIgnored = 2,     // its structure is ignored, its content still converted
    hfBreakForPar = 4, // a line break stood in for the paragraph break
};

struct THtmlCellSpan
{
    int32_t Columns = 1;
    int32_t Rows = 1;
};

// A table row while its table is read: the row the document holds and its cell spans.
struct THtmlRow
{
    ObjectHandle Handle = kNoHandle;
    std::array<THtmlCellSpan, kMaxTableCells> Spans{};
};

struct THtmlReadState;

struct THtmlElementState
{
    TXML *Node = nullptr;
    const THtmlReadState *State = nullptr;
    uint8_t Flags = 0;
    bool ParagraphLevel = false;
    int32_t TableWidth = -100;       // twips, or minus a percentage
    std::vector<THtmlRow> SavedRows; // of a table around this one
    std::unique_ptr<std::vector<WideString>> Quotes;
    TAutoList *SavedList = nullptr;
    ObjectHandle SavedListHandle = kNoHandle;
    int32_t SavedListLevel = 0;
    ObjectHandle Hyperlink = kNoHandle;
    TPar *HyperlinkPar = nullptr;
    int32_t HyperlinkOffset = 0;
    TCharAttrs Format{};
    int32_t Background = kAutoColor;

    int32_t Tag() const { return Node->Tag; }
    bool Ignored() const { return (Flags & hfIgnored) != 0; }
};

struct THtmlReadState
{
    explicit THtmlReadState(TLoadContext &context) : Context(context), Doc(context.Doc) {}

    TLoadContext &Context;
    TDoc &Doc;
    HtmlTagList Tags;
    TXML *Root = nullptr;
    WideString SourceUrl; // the header's "SourceURL:", for relative pictures

    // CSS: the rules in style-sheet order and the property stack.
    std::vector<AnsiString> Selectors;
    std::vector<WideString> Declarations;
    std::vector<std::pair<int32_t, WideString>> Properties;
    int32_t PropertyCount = 0;

    TCharAttrs BaseFormat{};
    int32_t BaseFontSize = 24; // half-points
    int32_t AreaWidth = kDefaultHtmlAreaWidth;
    int32_t AreaHeight = kDefaultHtmlAreaHeight;

    TAutoList *List = nullptr;
    ObjectHandle ListHandle = kNoHandle;
    int32_t ListLevel = 0;

    TTableRow *Row = nullptr; // the row being built
    std::vector<THtmlRow> Rows;
    std::array<int32_t, 4> Margins{};
    std::array<int32_t, 4> Paddings{};
    bool BlockPending = false;

    // The formats last emitted into a paragraph, so that only changes are appended.
    TPar *EmittedPar = nullptr;
    TCharAttrs Emitted{};
    // The elements being converted, outermost first.
    std::vector<THtmlElementState *> Open;
    // The next picture file's number, for names in the private temporary folder.
    int32_t PictureCount = 0;
};
