#pragma once
// Turns the text of a DOC file's main story into the paragraphs of the document: piece by
// piece, 8-bit or Unicode, with the formatting runs looked up at each file position and
// Word's control characters mapped; cell and row marks build the table rows. The
// characters read are bounded by the size of the document stream, so pieces that name
// the same bytes again cannot blow a file up.
#include "files/TLoadContext.h"
#include "files/rtf/RtfTextDecoder.h"
#include "platform/CompoundFile.h"
#include "wordformats/doc/DocFormatting.h"
#include "wordformats/doc/DocPieceTable.h"
#include "wordformats/doc/DocPropertyRuns.h"

#include <string>
#include <vector>

class DocTextWalk
{
public:
    DocTextWalk(DocReadState &state, const platform::CompoundStream &document,
                DocPropertyRuns &chars, DocPropertyRuns &pars);

    // The pieces' text inside [storyStart, storyEnd) of the CP space.
    void ReadStory(const TDocPieceTable &pieces, int64_t storyStart, int64_t storyEnd);

private:
    struct OpenField
    {
        bool inCode = true;
        bool toc = false;
        WideString code;
    };

    void ReadPiece(const TDocPieceTable &pieces, const TDocPiece &piece, int64_t storyStart,
                   int64_t storyEnd);
    void AfterParagraphEnd(uint32_t fc, bool inPiece, std::string_view modifier);
    void Put(char16_t c);
    bool FieldMark(char16_t c);
    // Plain characters gather and enter the paragraph together.
    void Flush();
    void CellOrRowEnd();
    void EndParagraph(bool withMark);
    TPar &Par() { return *state_.context.Par; }

    DocReadState &state_;
    TLoadContext &context_;
    const platform::CompoundStream &document_;
    DocPropertyRuns &chars_;
    DocPropertyRuns &pars_;
    DocFormatting formatting_;
    RtfTextDecoder decoder_;
    bool breaksAsLines_;
    uint64_t budget_; // bytes of text the file may still yield
    std::vector<OpenField> fields_; // innermost last
    size_t fieldsInCode_ = 0;
    size_t tocFields_ = 0; // open tables of contents
    WideString pending_;
    bool paragraphEnded_ = false;
    int32_t cellsInRow_ = 0;
};
