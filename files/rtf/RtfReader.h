#pragma once
// The RTF reader's engine: the group walk with its group-state stack, text decoding by
// code page, control symbols, Unicode characters, skipping, destination dispatch and the
// paragraph end. The effects of single control words live in the handler table.
#include "document/TBorderSet.h"
#include "document/styles/TStyleList.h"
#include "document/tables/TTableRow.h"
#include "files/ReaderFailure.h"
#include "files/StyleInheritance.h"
#include "files/TLoadContext.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfTextDecoder.h"
#include "files/rtf/TRtfReadState.h"
#include "foundation/TTabTable.h"
#include "platform/StringCompare.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

// Groups nested deeper than this end the read as damaged: groups are read by recursion,
// and outside input must not exhaust the stack.
constexpr int32_t kMaxRtfGroupDepth = 1000;

// What a file's tables may give; beyond these a table's further entries are skipped
// (the program's font registry never shrinks, and resolving styles and lists costs more
// than their number). Real documents stay far below.
// Font entries, the built-in one aside; the numbers of dropped fonts select the default.
constexpr size_t kMaxRtfFontEntries = 4096;
// Styles of the style sheet (a file's later style sheets are skipped whole), and the
// length of a chain of based-on styles: a longer chain is cut.
constexpr int32_t kMaxRtfStyles = 4096;
constexpr int32_t kMaxRtfStyleBaseDepth = kMaxStyleBaseDepth;
// Lists of the list table, and list overrides.
constexpr size_t kMaxRtfLists = 4096;
constexpr int32_t kMaxRtfListOverrides = 4096;
// Table rows of one read: every row is a fixed record of 63 cells, so the rest of a table
// beyond this comes in as plain paragraphs instead of exhausting memory.
constexpr int32_t kMaxRtfTableRows = 20000;
// Sections of one read: each holds a column table of its own, so a further \sect ends
// only its paragraph.
constexpr int32_t kMaxRtfSections = 10000;

class TShape;

class RtfLimitError : public ReaderFailure
{
public:
    using ReaderFailure::ReaderFailure;
};

// Reads the RTF text at the loader's read position into its document; false when the read
// failed (what was read so far stays in the document).
bool ReadRtf(TLoadContext &context);

class RtfReader
{
public:
    explicit RtfReader(TLoadContext &context);
    ~RtfReader();
    bool Read();

    // The group at the read position (its opening brace) through its closing brace.
    void ReadGroup(bool push);
    // The rest of a group whose opening has been stepped over, as an ordinary group.
    void ReadGroupRest(bool push);
    // Reads the destination group at the read position (its opening brace), or skips it
    // when keyword is -1.
    void ReadDestination(int32_t keyword);
    // Every group the reader enters counts here, whichever routine reads it; entering
    // one nested deeper than kMaxRtfGroupDepth throws RtfLimitError.
    void EnterGroup();
    void LeaveGroup();
    // The keyword of the destination word after "{\" or "{\*\" at the read position;
    // -1 when there is none. The word is lexed into Token; the position does not move.
    int32_t GroupDestination();
    void SkipGroup();
    // Skips to the closing brace of the group whose opening has been stepped over.
    void SkipToGroupEnd();

    // The byte offset bytes after the read position; 0 from the end of the data on.
    uint8_t ByteAt(int32_t offset) const;
    // The control word at the read position (a backslash and a letter), lexed into
    // Token; the position does not move. Its keyword number, -1 when not in the table.
    int32_t PeekControlWord();
    // Steps over the word in Token and, after \bin, over the binary data it announces.
    void StepOverControlWord(int32_t keyword);
    int32_t TakeControlWord();
    // A destination or, for any other group, skipping it.
    void ReadNestedDestination();
    void ReadUpr();
    void ReadUd();

    // A destination's text up to its closing brace (not consumed) or after stop. In
    // 8-bit mode (wide false) each unit of the result holds one byte. Text beyond limit
    // units is read but not kept.
    WideString ReadDestinationText(bool wide, char16_t stop = 0, size_t limit = SIZE_MAX);
    WideString ReadDestinationString(bool wide);

    void DispatchWord(int32_t keyword, TCharAttrs &chars, TParAttrs &par);
    void DispatchWord(int32_t keyword);
    int32_t ReadUnicodeValue(const TRtfToken &token);
    void AppendUnicode(int32_t value);
    bool AppendControlChar(int32_t c);
    int32_t TextCodePage() const;
    // Appends the UTF-16 text of n bytes in the code page to out.
    void DecodeBytes(const uint8_t *bytes, int32_t n, int32_t codePage, WideString &out);

    void PushGroupState();
    void PopGroupState();
    // Whether a paragraph end acts now; clears the keep-open mark.
    bool BeginParagraphEnd();
    // Starts the next paragraph in the current paragraph and character formatting.
    void StartNewParagraph();
    // The paragraph read before the current one in the same story, or nullptr.
    TPar *ParagraphBeforeCurrent() const;
    // The text is read for insertion into a note or header/footer story or a table cell.
    bool InsertingIntoStoryOrCell() const;
    // The section the section words describe: the last one read.
    TSection &CurrentSection() const { return *Doc.Sections().back(); }
    // Interns the collected tabs and the changed borders into par and clears them.
    void CommitPendingParFormat(TParAttrs &par);
    void DiscardPendingParFormat();

    // The value of a colour-table index; automatic outside the table.
    int32_t ColorAt(int32_t index) const;
    // The font-table entry with the number; the default entry when there is none.
    const TRtfFontInfo &FontByNumber(int32_t number) const;
    // Appends the attribute's code to the current paragraph when chars is the reader's
    // own format (a style's or a list level's format has no place in the text).
    void AppendAttrCode(const TCharAttrs &chars, int attr);

    bool SkippingText() const { return (Flags & rfSkipText) != 0; }
    void Advance(int32_t n);

    TLoadContext &Context;
    TDoc &Doc;
    int32_t DocCodePage = 1252;
    int32_t FontCharset = 0;
    int32_t UcCount = 1;
    uint16_t Flags = 0;
    TCharAttrs Chars;
    int32_t DefaultLanguage = 1033;
    // Sorted by number once the font table is read.
    std::vector<TRtfFontInfo> Fonts;
    TRtfFontInfo DefaultFont;
    std::vector<int32_t> Colors;
    // The style whose entry is being read, and the character styles of the file.
    TStyle *ReadingStyle = nullptr;
    TStyleList FileStyles;
    bool StyleSheetRead = false;
    TRtfToken Token;

    // Paragraph formatting collected until the paragraph ends or a group begins.
    TTabTable Tabs;
    uint8_t TabKind = 0;
    uint8_t TabLeader = 0;
    TBorderSet Borders{};
    TRtfBorderTargets BorderTargets;
    int32_t ParShadingPercent = 0;
    int32_t ParPatternColor = kAutoColor;
    int32_t CharShadingPercent = 0;
    int32_t CharPatternColor = kAutoColor;
    TRtfDropCap DropCap;

    // The lists of the list table (the first an empty placeholder), the document lists
    // made for the overrides, the override being read and the number of those read.
    std::vector<TRtfListDefinition> ListDefinitions;
    std::vector<TRtfDocumentList> DocumentLists;
    TRtfListOverride Override;
    int32_t OverridesRead = 0;
    // Each override number and the position of the last document list that takes it.
    std::unordered_map<int32_t, size_t> ListOfOverride;

    // The row being defined (a row that follows without \trowd repeats it), the cell
    // record that \cellx adds to it, the cells ended since the last row end, and the
    // rows added to the document.
    std::unique_ptr<TTableRow> CurrentRow;
    TTableCell CurrentCell{};
    int32_t CellsEnded = 0;
    int32_t RowsRead = 0;
    // The paragraphs of the header, footer or note being read; nil in the main text.
    std::vector<std::unique_ptr<TPar>> *StoryList = nullptr;
    // The column \colw and \colsr describe, from 1; 0 before the section's first \colno.
    int32_t ColumnNumber = 0;
    // The parts of the date group being read (year, month, day, hour, minute, second).
    std::array<int32_t, 6> *ReadingDate = nullptr;
    // The field whose instruction was read last in the field group being read.
    ObjectHandle ReadingField = kNoHandle;
    // The names of the bookmarks read so far: a later bookmark of a name is dropped.
    std::set<WideString, platform::IgnoreCaseLess> BookmarkNames;
    // Old-style numbering: the texts before and after the number, kept between groups.
    WideString NumberingTextBefore;
    WideString NumberingTextAfter;
    // The pictures of \listpicture, which list levels name by index.
    std::vector<ObjectHandle> PictureBullets;
    // The \shp group being read keeps its shape here until the group ends; shapes kept.
    std::unique_ptr<TShape> ShapeBeingRead;
    int32_t ShapesRead = 0;

private:
    void ReadGroupBody();
    void ReadControlSymbol();
    void ReadEscapes();
    // The length of the run of complete \'hh escapes at the read position.
    int32_t EscapeRunLength() const;
    void AppendDecodedBytes(uint8_t *bytes, int32_t n);
    // Text bytes from the read position; 0 when a character is cut by the buffer's end.
    int32_t TextRunLength(int32_t codePage) const;
    // Text bytes of a Mac document are turned from Mac Roman first, unless double-byte.
    void AppendText(uint8_t *bytes, int32_t n, int32_t codePage);
    void AppendInCodePage(const uint8_t *bytes, int32_t n, int32_t codePage);
    void SkipFallbackCharacters();
    // Steps over count bytes, refilling the buffer as needed; stops at the end of the data.
    void SkipBinaryData(int32_t count);

    std::vector<TRtfGroupState> stack_;
    int32_t nesting_ = 0;
    RtfTextDecoder decoder_;
    WideString scratch_;
};
