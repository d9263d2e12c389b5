#pragma once
// The state flags of a temporary document that tell its reader where the content will
// go: set by the paste operation, read by the readers.
#include "document/DocStateFlags.h"

// Text read for insertion into a note or header/footer story (55), a header/footer story
// (56), a note story (57) or a table cell (58).
constexpr TStateFlag sfInsertingIntoStory = static_cast<TStateFlag>(55);
constexpr TStateFlag sfInsertingIntoHeaderFooter = static_cast<TStateFlag>(56);
constexpr TStateFlag sfInsertingIntoNote = static_cast<TStateFlag>(57);
constexpr TStateFlag sfInsertingIntoCell = static_cast<TStateFlag>(58);
// Text read for a place where no table can stand: table words give plain paragraphs.
constexpr TStateFlag sfNoTables = static_cast<TStateFlag>(59);
// The content is only floating shapes.
constexpr TStateFlag sfOnlyFloatingShapes = static_cast<TStateFlag>(170);
