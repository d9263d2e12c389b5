#pragma once
// A stable text form of a document's model, for tests and reviewers to see what a reader
// made of a file.
#include "document/TDoc.h"
#include "platform/StringTypes.h"

// Labels are shown as last computed: bring them up to date first.
// Paragraphs with their attributes, text and inline codes, list paragraphs with their
// list, level, number and label, row-end paragraphs with their row and its cells;
// sections with their properties and header/footer slots; styles; fields; header and
// footer texts; notes with their references and texts. UTF-8.
AnsiString DumpDocumentModel(const TDoc &doc);
// The main text only, one paragraph a line behind its list label, automatic note
// numbers counted through the text; a table row is one
// line, its cells separated by tabs.
AnsiString DumpDocumentText(const TDoc &doc);
