#pragma once
// The body reader: the element dispatcher that turns the content of the main document
// and of every story into paragraphs, with paragraphs, runs and text; fields, notes,
// tables and pictures are reached from here.
#include "wordformats/docx/DocxRunFormat.h"
#include "wordformats/docx/TDocxReadState.h"

#include <span>

// What one story keeps while it is read: its run formats and how deep in tables it is.
struct TDocxContentState
{
    TDocxRunFormats Formats;
    int32_t TableDepth = 0;
};

// A story's state as it starts: nothing emitted yet.
void DocxStartContent(TDocxContentState &content);
// The children of the container as one story.
void DocxReadContent(TXML *container, TDocxReadState &state);
// One child of the main document's body, as the main part's parse hands it over with the
// elements around it and the share of the part read; the load's progress meter follows
// that share when the load shows progress.
void DocxReadMainBodyElement(TXML &child, std::span<TXML *const> ancestors, double done,
                             TDocxContentState &content, TDocxReadState &state);
// The body read whole: the meter at the end of the scale when the load shows progress.
void DocxEndMainBody(const TDocxReadState &state);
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
