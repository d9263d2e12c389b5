/*
 * Gives names to the catalogue numbers of the pattern errors, prompts, result messages and
 * progress captions of searching. The numbers are keys into the text catalogue, so a changed value
 * selects another text without any compile error.
 */
#pragma once
// Catalogue ids of the texts the find machinery shows.
#include <cstdint>

constexpr int32_t kTextCaretNeedsChar = 1412;
constexpr int32_t kTextMissingBracket = 1413;
constexpr int32_t kTextNoOpeningBracket = 1414;
constexpr int32_t kTextMustBePreceded = 1415;
constexpr int32_t kTextNotAllowed = 1416;
constexpr int32_t kTextBackslashNeedsChar = 1417;
constexpr int32_t kTextBadGroupNumber = 1418;
constexpr int32_t kTextSpecifyText = 1419;
constexpr int32_t kTextSpecifyTextOrCheckFormat = 1420;
constexpr int32_t kTextSpecifyTextOrFormat = 1421;
constexpr int32_t kTextFindPatternInvalid = 1422;
constexpr int32_t kTextReplacePatternInvalid = 1423;
constexpr int32_t kTextNoInstance = 1424;
constexpr int32_t kTextReplacedCount = 1425;
constexpr int32_t kTextTooManyFound = 1426;
constexpr int32_t kTextSelectedCount = 1427;
constexpr int32_t kTextNoteEndNotReplaceable = 1428;
constexpr int32_t kTextMarksNotReplaceable = 1429;
constexpr int32_t kTextSearchingPressEsc = 1430;
constexpr int32_t kTextSearchingSelection = 1431;
constexpr int32_t kTextSearchingRemainder = 1432;
// These four lie in a separate, lower block of the catalogue. They form two pairs, each with a
// general text followed by its header and footer variant.
constexpr int32_t kTextWrapDocument = 595;
constexpr int32_t kTextWrapHeaderFooter = 596;
constexpr int32_t kTextSelectionDone = 597;
constexpr int32_t kTextSelectionDoneHeaderFooter = 598;
