#pragma once
// Turns the text of a DOC file's main story into the paragraphs of the document: piece by
// piece, 8-bit or Unicode, with the formatting runs looked up at each file position and
// Word's control characters mapped. The characters read are bounded by the size of the
// document stream, so pieces that name the same bytes again cannot blow a file up.
#include "files/TLoadContext.h"
#include "files/rtf/RtfTextDecoder.h"
#include "platform/CompoundFile.h"
#include "wordformats/doc/DocPieceTable.h"
#include "wordformats/doc/DocPropertyRuns.h"

#include <string>
#include <vector>

class DocTextWalk
{
public:
    DocTextWalk(TLoadContext &context, const platform::CompoundStream &document, bool word97,
                DocPropertyRuns &chars, DocPropertyRuns &pars);

    // The pieces' text inside [storyStart, storyEnd) of the CP space.
    void ReadStory(const TDocPieceTable &pieces, int64_t storyStart, int64_t storyEnd);

private:
    void ReadPiece(const TDocPieceTable &pieces, const TDocPiece &piece, int64_t storyStart,
                   int64_t storyEnd);
    void Put(char16_t c);
    // Plain characters gather and enter the paragraph together.
    void Flush();
    void EndParagraph();
    bool HidingFieldCode() const;

    TLoadContext &context_;
    const platform::CompoundStream &document_;
    bool word97_;
    DocPropertyRuns &chars_;
    DocPropertyRuns &pars_;
    RtfTextDecoder decoder_;
    int32_t codePage_;
    bool breaksAsLines_;
    uint64_t budget_; // bytes of text the file may still yield
    // The open fields, innermost last: true while in its code part.
    std::vector<bool> fields_;
    WideString pending_;
    size_t fieldsInCode_ = 0;
};
