#pragma once
// Floating drawing objects of a DOC file (character 8): the anchor of the character's CP
// names a shape of the drawing group, whose properties give its picture or its text box.
// Text boxes' paragraphs are read first, from their own stories, and kept per box until
// their anchors place them in the text.
#include "foundation/pictures/WordArtPicture.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocOfficeArt.h"
#include "wordformats/doc/DocPictures.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DocTextWalk;
class TPar;

struct TDocDrawingBlocks
{
    std::string mainAnchors, headerAnchors; // PlcSpaMom, PlcSpaHdr
    std::string drawingGroup;
    std::string textBoxes, headerTextBoxes; // PlcftxbxTxt, PlcfHdrtxbxTxt
};

class DocDrawings
{
public:
    DocDrawings(DocReadState &state, TDocDrawingBlocks blocks);

    // Character 8 at cp of the story the walk reads.
    void InsertDrawnObject(int64_t cp, DocTextWalk &walk);

    // A text box story (5 or 6) starting at storyStart; at each box's end CP the
    // paragraphs read so far become that box's.
    void StartTextBoxStory(TDocStory story, int64_t storyStart, int32_t firstPar);
    void BeforeTextBoxChar(int64_t cp, DocTextWalk &walk);

private:
    struct Found
    {
        TShapeProps props;
        int32_t blip = 0; // BSE number, from 1
        int32_t textBox = -1;
        // A text box's own fill, when the file gives one (0x00BBGGRR), and whether the box
        // is filled at all.
        std::optional<uint32_t> fillColor;
        bool filled = true;
        bool matched = false;
        DocShapeReferences references;
        // Of a WordArt shape: its text, font, fill opacity and turn; the box comes from
        // the anchor.
        WordArtText wordArt;
        // Of a group shape: the records of its group container.
        std::string_view group;
    };

    std::optional<TDocFspa> AnchorAt(int64_t cp, const DocTextWalk &walk) const;
    Found Search(uint32_t spid);
    void ScanDrawingGroup(std::string_view records);
    void ScanDrawing(std::string_view records, uint32_t spid, Found &found, int depth);
    void TakeProperties(const TArtRecord &table, Found &found) const;
    void PlaceTextBox(const Found &found, DocTextWalk &walk);
    void InsertWordArt(const Found &found, const TDocFspa &fspa, DocTextWalk &walk);
    void InsertGroupPictures(const Found &group, const TDocFspa &fspa, DocTextWalk &walk);
    static void ShadeWithBoxFill(const Found &found,
                                 const std::vector<std::unique_ptr<TPar>> &paragraphs);

    DocReadState &state_;
    TDocDrawingBlocks blocks_;
    std::vector<std::string_view> bses_;
    bool groupRead_ = false;
    int32_t shapeNumber_ = 0;
    bool collecting_ = false;
    // Per text box story: each box's paragraphs.
    std::vector<std::vector<std::unique_ptr<TPar>>> boxes_[2];
    std::vector<int64_t> boxEnds_;
    size_t nextBoxEnd_ = 0;
    int boxStory_ = 0;
    int32_t firstPar_ = 0;
};
