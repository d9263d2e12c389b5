#pragma once
// The body walker of the ODT reader: one recursive walk over the children of an element,
// dispatching each by its keyword, and the paragraph-level steps the element readers
// share.
#include "wordformats/odt/TOdtReadState.h"

// Reads the element's children.
void OdtWalk(TXML *element, TOdtReadState &state);
// text:p and text:h.
void OdtReadParagraph(TXML *element, TOdtReadState &state);
// Brings the inline codes of the paragraph being read up to the current format.
void OdtWriteCharFormat(TOdtReadState &state);
void OdtAppendText(std::u16string_view text, TOdtReadState &state);
void OdtAppendSpecial(uint8_t kind, TOdtReadState &state);

// The paragraphs of the story being read: the main text, or the list a note or a header
// or footer is read into.
int32_t OdtParCount(const TOdtReadState &state);
TPar &OdtParAt(int32_t index, const TOdtReadState &state);
// Ends the paragraph being read with its mark and starts the next one.
void OdtEndParagraph(TOdtReadState &state);
// Starts the next paragraph; the one being read keeps the ending it has.
void OdtStartNextParagraph(TOdtReadState &state);
// Replaces the paragraph's closing mark (its last code) by a section break.
void OdtMakeSectionBreak(TPar &par, ObjectHandle section);
bool OdtEndsWithSectionBreak(const TPar &par);

// The three character formats, saved around a nested read and given back however it
// ends.
class OdtFormatScope
{
public:
    explicit OdtFormatScope(TOdtReadState &state);
    ~OdtFormatScope();
    OdtFormatScope(const OdtFormatScope &) = delete;
    OdtFormatScope &operator=(const OdtFormatScope &) = delete;

private:
    TOdtReadState &state_;
    TCharAttrs par_;
    TCharAttrs current_;
    TCharAttrs written_;
};

// The paragraph list, story and paragraph being read, set aside while a note or a header
// or footer is read into a list of its own, and given back however the read ends.
class OdtStoryScope
{
public:
    OdtStoryScope(TOdtReadState &state, uint8_t story);
    ~OdtStoryScope();
    OdtStoryScope(const OdtStoryScope &) = delete;
    OdtStoryScope &operator=(const OdtStoryScope &) = delete;

    std::vector<std::unique_ptr<TPar>> Pars;

private:
    TOdtReadState &state_;
    TPar *savedPar_;
    uint8_t savedStory_;
    bool savedInside_;
    int32_t savedTableDepth_;
    std::vector<std::unique_ptr<TPar>> *savedList_;
};
