#pragma once
// Turns the text of a DOC file's stories into the paragraphs of the document: piece by
// piece, 8-bit or Unicode, with the formatting runs looked up at each file position and
// Word's control characters mapped; cell and row marks build the table rows, fields and
// section breaks take their places, and the story's events (notes, headers, bookmarks)
// run at their CPs. The characters read are bounded by the size of the document stream,
// so pieces that name the same bytes again cannot blow a file up.
#include "files/TLoadContext.h"
#include "files/rtf/RtfTextDecoder.h"
#include "platform/compoundfile/CompoundFile.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocFields.h"
#include "wordformats/doc/DocFormatting.h"
#include "wordformats/doc/DocPieceTable.h"
#include "wordformats/doc/DocPropertyRuns.h"

#include <memory>
#include <string>
#include <vector>

class DocDrawings;
class DocSections;
class DocStories;

class DocTextWalk
{
public:
    DocTextWalk(DocReadState &state, const platform::CompoundStream &document,
                DocPropertyRuns &chars, DocPropertyRuns &pars);

    // What the walk places beside the text; either may be null.
    void Attach(const DocSections *sections, DocStories *stories);
    // Where floating objects and text boxes come from; null: characters 8 are dropped.
    void AttachDrawings(DocDrawings *drawings) { drawings_ = drawings; }
    // The pieces' text inside [storyStart, storyEnd) of the CP space; fieldPlc is the
    // story's field table. A story other than the main text goes into the document's
    // story of its kind, starting with a paragraph of its own.
    void ReadStory(const TDocPieceTable &pieces, TDocStory story, int64_t storyStart,
                   int64_t storyEnd, std::string fieldPlc = {});

    // For the fields and the story events.
    TPar &Par() { return *state_.context.Par; }
    // The paragraph before the one being read in its story; null when there is none.
    TPar *ParBefore();
    // The document index of the paragraph being read, and its story's paragraph count.
    int32_t ParIndex() const;
    int32_t ParCount() const;
    void RemoveParBefore();
    ObjectHandle CurrentFont() const;
    TDocStory Story() const { return story_; }
    // The property modifier of the piece being read.
    std::string_view Modifier() const { return modifier_; }
    int64_t StoryStart() const { return storyStart_; }
    TLoadContext &Context() { return context_; }
    const platform::CompoundStream &Document() const { return document_; }
    bool InShapeField() const { return fields_.InShapeField(); }
    size_t FieldDepth() const { return fields_.Depth(); }
    const TDocPictureScale &PictureScale() const { return formatting_.PictureScale(); }
    // The data-stream location that the character being read points at.
    int32_t PictureLocation() const { return formatting_.Extra(dxPictureLocation); }
    // A text box's paragraphs at the character being read: the first one's text joins
    // the paragraph being read, the others follow it, and the paragraph ends.
    void PlaceParagraphs(std::vector<std::unique_ptr<TPar>> pars);
    // Plain characters gather and enter the paragraph together.
    void Flush();

private:
    void ReadPiece(const TDocPieceTable &pieces, const TDocPiece &piece, int64_t storyStart,
                   int64_t storyEnd);
    void AfterParagraphEnd(uint32_t fc, bool inPiece, std::string_view modifier);
    void StoreParAttrs();
    bool InTextBox() const;
    void Put(char16_t c, int64_t cp);
    bool SpecialChar(char16_t c, int64_t cp);
    void Symbol(char16_t c);
    void SectionBreak(int64_t cp);
    void CellOrRowEnd();
    bool KeepsDropCap(int64_t cp);
    void EndParagraph(bool withMark);

    DocReadState &state_;
    TLoadContext &context_;
    const platform::CompoundStream &document_;
    DocPropertyRuns &chars_;
    DocPropertyRuns &pars_;
    DocFormatting formatting_;
    RtfTextDecoder decoder_;
    DocFields fields_;
    const DocSections *sections_ = nullptr;
    DocStories *stories_ = nullptr;
    DocDrawings *drawings_ = nullptr;
    TDocStory story_ = dsMain;
    int64_t storyStart_ = 0;
    int64_t storyEnd_ = 0;
    std::string modifier_;
    uint8_t part_ = 0; // TStoryPart of the story being read
    bool breaksAsLines_;
    bool storyBreaksAsLines_ = false;
    uint64_t budget_; // bytes of text the file may still yield
    WideString pending_;
    bool paragraphEnded_ = false;
    int32_t cellsInRow_ = 0;
};
