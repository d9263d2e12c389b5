#pragma once
// The numbered document operations and their undo names. Every change of a document
// runs as one of these codes through the dispatcher (OperationDispatcher.h); the name
// index an operation stores picks its undo name from the UI text catalogue.
#include <cstdint>

using TOperationCode = uint8_t;
using TOperationName = uint8_t;

constexpr TOperationCode kLastOperationCode = 86;
constexpr int32_t kOperationCodeCount = kLastOperationCode + 1;
constexpr int32_t kOperationNameCount = 68;
constexpr TOperationName kNoOperationName = 255; // no pending name

// The name indices that code outside the table refers to.
enum : TOperationName
{
    onOperation = 0,
    onFormatParagraph = 5,
    onApplyStyle = 7,
    onFormatDocumentStyles = 8,
    onFontFormat = 9,
    onHighlight = 11,
    onFontColor = 12,
    onTextInput = 15,
    onInsertSymbol = 16,
    onDeleteText = 20,
    onDragAndDrop = 21,
    onConvertKeyboardLayout = 28,
    onChangeLanguage = 38,
    onAutoCorrect = 40,
    onFormatHyperlinks = 43,
    onTableOfContents = 45,
    onInsertField = 46,
    onRemoveFields = 47,
    onHeaderAndFooter = 50,
    onPageNumbers = 52,
    onLists = 57,
    onFormatTable = 61,
    onLockSelection = 64,
    onFastNavigation = 66,
};

// The codes the dispatcher treats specially.
enum : TOperationCode
{
    ocChangePageSettings = 0,
    ocFormatFont = 2,
    ocFormatFontRelative = 3,
    ocShrinkPageCount = 5,
    ocResetToStyleFormat = 7,
    ocFormatParagraphRelative = 8,
    ocApplyStyleListInfo = 10,
    ocUpdateStyleFromSelection = 11,
    ocInsertTextAtCaret = 12,
    ocTypeText = 13,
    ocPaste = 14,
    ocPasteRevoveZedu = 15,
    ocDeleteText = 16,
    ocPasteFragment = 18,
    ocSortParagraphs = 21,
    ocChangeCase = 23,
    ocChangeDefaultLanguage = 24,
    ocAutoCorrectAfterTyping = 25,
    ocAutoCorrectAtPosition = 26,
    ocInsertBookmark = 28,
    ocRemoveBookmark = 29,
    ocRenameBookmark = 32,
    ocInsertHyperlink = 35,
    ocBuildTableOfContents = 37,
    ocRemoveTableOfContents = 38,
    ocInsertFieldOfKind = 40,
    ocUpdateFields = 41,
    ocInsertSymbol = 46,
    ocInsertPageNumbers = 47,
    ocSplitCells = 65,
    ocMakeRowsEqualHeight = 68,
    ocBuildIndex = 80,
};

// What the dispatcher adds around a code's handler.
enum TOperationCodeFlag : uint16_t
{
    ocfUserEdit = 0x01,         // sfUserEdit on while the handler runs
    ocfNoCaretScrolling = 0x02, // the post-edit update runs with sfNoCaretScrolling pushed on
    ocfPasting = 0x04,          // the document is the paste target, sfPasting on
    ocfRevoveZedu = 0x08,       // sfRevoveZeduPaste pushed on
    ocfDeleting = 0x10,         // sfDeleting pushed on
    ocfCaseConversion = 0x20,   // sfOperation120 off
    ocfZeroArg1 = 0x40,         // an absent Arg1 reads as zero
    ocfZeroArg3 = 0x80,         // an absent Arg3 reads as zero
    ocfZeroRange = 0x100,       // an absent Arg1 makes Arg1 and Arg2 empty positions
};

struct TOperationCodeInfo
{
    TOperationName Name; // the name written before the handler runs
    uint16_t Flags;      // TOperationCodeFlag
};

// The row of a code; nullptr above kLastOperationCode.
const TOperationCodeInfo *OperationCodeInfo(int32_t code);

// The catalogue id of a name index, and its text in the current language.
int32_t OperationNameTextId(TOperationName name);
const char *OperationNameText(TOperationName name);

// The untyped arguments of the dispatcher: addresses of the caller's variables, read
// during the call only; an absent one is nullptr.
struct TOperationArgs
{
    void *Data = nullptr;
    void *Arg1 = nullptr;
    void *Arg2 = nullptr;
    void *Arg3 = nullptr;
    void *Arg4 = nullptr;
};

// The name a code gets from its arguments where the table makes it depend on them
// (codes 7, 8 and 23); the table's name otherwise.
TOperationName OperationNameForCall(TOperationCode code, const TOperationArgs &args);
