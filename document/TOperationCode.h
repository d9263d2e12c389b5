#pragma once
// The numbered document operations and their undo names. Every change of a document
// runs as one of these codes through the dispatcher (OperationDispatcher.h); the name
// index an operation stores picks its undo name from the UI text catalogue.
#include "document/TOperationName.h"

#include <cstdint>

using TOperationCode = uint8_t;

constexpr TOperationCode kLastOperationCode = 86;
constexpr int32_t kOperationCodeCount = kLastOperationCode + 1;

// Every operation code. Each has a handler, registered at start-up by the editing layer.
enum : TOperationCode
{
    ocChangePageSettings = 0,
    ocFormatParagraphs = 1,
    ocFormatFont = 2,
    ocFormatFontRelative = 3,
    ocApplyFormatBrush = 4,
    ocShrinkPageCount = 5,
    ocFormatTabs = 6,
    ocResetToStyleFormat = 7,
    ocFormatParagraphRelative = 8,
    ocApplyStyle = 9,
    ocApplyStyleListInfo = 10,
    ocUpdateStyleFromSelection = 11,
    ocInsertTextAtCaret = 12,
    ocTypeText = 13,
    ocPaste = 14,
    ocPasteRevoveZedu = 15,
    ocDeleteText = 16,
    ocReplaceRangeWithText = 17,
    ocPasteFragment = 18,
    ocJoinParagraphs = 19,
    ocSplitParagraphs = 20,
    ocSortParagraphs = 21,
    ocMoveParagraphs = 22,
    ocChangeCase = 23,
    ocChangeDefaultLanguage = 24,
    ocAutoCorrectAfterTyping = 25,
    ocAutoCorrectAtPosition = 26,
    ocFormatSections = 27,
    ocInsertBookmark = 28,
    ocRemoveBookmark = 29,
    ocMarkIndexEntry = 30,
    ocMarkAllIndexEntries = 31,
    ocRenameBookmark = 32,
    ocUnlinkHyperlink = 33,
    ocDeactivateHyperlinks = 34,
    ocInsertHyperlink = 35,
    ocShowHyperlinkTargets = 36,
    ocBuildTableOfContents = 37,
    ocRemoveTableOfContents = 38,
    ocInsertField = 39,
    ocInsertFieldOfKind = 40,
    ocUpdateFields = 41,
    ocRemoveFields = 42,
    ocChangeSectionBreak = 43,
    ocSameAsPrevious = 44,
    ocAssignSectionProperties = 45,
    ocInsertSymbol = 46,
    ocInsertPageNumbers = 47,
    ocCreateEnvelope = 48,
    ocChangeHyphenationOptions = 49,
    ocUpdateSelectedFields = 50,
    ocApplyList = 51,
    ocRemoveListFormatting = 52,
    ocRemoveList = 53,
    ocRedefineList = 54,
    ocConvertListToText = 55,
    ocFormatPictures = 56,
    ocApplyListLevelFormat = 57,
    ocFormatAutoList = 58,
    ocInsertNote = 59,
    ocConvertNotes = 60,
    ocInsertNewTable = 61,
    ocTableTabStep = 62,
    ocFormatRows = 63,
    ocMergeCells = 64,
    ocSplitCells = 65,
    ocSplitTable = 66,
    ocDeleteTableCells = 67,
    ocMakeRowsEqualHeight = 68,
    ocMakeColumnsEqualWidth = 69,
    ocInsertAtTableMarker = 70,
    ocInsertRowsAbove = 71,
    ocInsertRowsBelow = 72,
    ocInsertColumnsLeft = 73,
    ocInsertColumnsRight = 74,
    ocInsertCells = 75,
    ocAdjustTableAboveCaret = 76,
    ocConvertTableToText = 77,
    ocConvertTextToTable = 78,
    ocChangeDocumentProperties = 79,
    ocBuildIndex = 80,
    ocLockSelection = 81,
    ocSetNoteSeparator = 82,
    ocClearSelectionBeforeTyping = 83,
    ocSetFastNavigationMark = 84,
    ocFormatPictureShapes = 85,
    ocApplyDropCap = 86,
};

// What the dispatcher adds around a code's handler.
enum TOperationCodeFlag : uint16_t
{
    ocfUserEdit = 0x01,         // sfUserEdit on while the handler runs
    ocfNoCaretScrolling = 0x02, // the post-edit update runs with sfNoCaretScrolling pushed on
    ocfPasting = 0x04,          // the document is the paste target, sfPasting on
    ocfRevoveZedu = 0x08,       // sfRevoveZeduPaste pushed on
    ocfDeleting = 0x10,         // sfDeleting pushed on
    ocfCaseConversion = 0x20,   // sfUnread120 off
};

struct TOperationCodeInfo
{
    TOperationName Name; // the name written before the handler runs
    uint16_t Flags;      // TOperationCodeFlag
};

// The row of a code; nullptr above kLastOperationCode.
const TOperationCodeInfo *OperationCodeInfo(int32_t code);
