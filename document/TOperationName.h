#pragma once
// The undo names of operations: an index into the operation names of the UI text
// catalogue, stored with each history entry.
#include <cstdint>

using TOperationName = uint8_t;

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

// The catalogue id of a name index, and its text in the current language.
int32_t OperationNameTextId(TOperationName name);
const char *OperationNameText(TOperationName name);
