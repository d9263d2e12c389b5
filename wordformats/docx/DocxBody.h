#pragma once
// The body reader: the element dispatcher that turns the content of the main document
// and of every story into paragraphs, with paragraphs, runs and text; fields, notes,
// tables and pictures are reached from here.
#include "wordformats/docx/DocxRunFormat.h"
#include "wordformats/docx/TDocxReadState.h"

// What one story keeps while it is read: its run formats and how deep in tables it is.
struct TDocxContentState
{
    TDocxRunFormats Formats;
    int32_t TableDepth = 0;
};

// The children of the container as one story.
void DocxReadContent(TXML *container, TDocxReadState &state);
// The main document's body, the load's progress meter following its children when the
// load shows progress.
void DocxReadMainBody(TXML *body, TDocxReadState &state);
void DocxReadBody(TXML *element, TDocxContentState &content, TDocxReadState &state);
void DocxReadChildren(TXML *element, TDocxContentState &content, TDocxReadState &state);

// A new paragraph appended to the story being read becomes the paragraph being read.
TPar &DocxNewParagraph(TDocxReadState &state);
// The paragraph before the one being read in its story; nullptr when it is the first.
TPar *DocxParagraphBefore(const TDocxReadState &state);
int32_t DocxStoryParCount(const TDocxReadState &state);
// The text is read for a note, header or footer story or a table cell (sfInsertingIntoStory,
// sfInsertingIntoCell).
bool DocxInsertingIntoStoryOrCell(const TDocxReadState &state);
// Writes the codes of the run's resolved format that differ from what the paragraph
// carries.
void DocxApplyContentFormat(TDocxContentState &content, TDocxReadState &state);
