// The corpus through DOC: every RTF, DOCX and ODT file of the corpus written as DOC and
// read back keeps the text of its main text, list labels included, and its pictures, PNG
// and JPEG pictures byte for byte, metafiles and SVG pictures as PNG renderings.
#include "tests/wordformats/DocWriterTestSupport.h"

#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableQueries.h"
#include "tests/files/CorpusSupport.h"

#include <algorithm>

namespace {

// The files in shares, so that no one test runs long under the sanitizers.
constexpr size_t kShares = 8;

class DocCorpusRoundTripTest : public DocWriteTest, public ::testing::WithParamInterface<size_t>
{
protected:
    std::unique_ptr<TDoc> Open(const std::filesystem::path &path)
    {
        lastPath = path.string();
        return ReadBack();
    }
};

// A picture's bytes as their size and hash, "png:" first for a PNG.
std::string Fingerprint(const std::string &bytes)
{
    const bool png = bytes.rfind("\x89PNG", 0) == 0;
    return (png ? "png:" : "jpeg:") + std::to_string(bytes.size()) + ":" +
           std::to_string(std::hash<std::string>()(bytes));
}

// The main text's pictures as DOC keeps them: a PNG's or JPEG's fingerprint, "png" for the
// rendering of a metafile or an SVG picture, in no particular order.
std::vector<std::string> MainPictures(TDoc &doc)
{
    std::vector<std::string> pictures;
    const auto add = [&](ObjectHandle handle) {
        TShape *shape = doc.Shape(handle);
        if (!shape || shape->IsHorizontalRule())
            return;
        const TDocGraphic &picture = shape->Picture();
        if (picture.ImageKind == gkMetafile || picture.ImageKind == gkSvg)
            pictures.push_back("png");
        else if (picture.ImageKind == gkPng || picture.ImageKind == gkJpeg)
            pictures.push_back(Fingerprint(picture.ReadSourceBytes()));
    };
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        int32_t pos = 0;
        ParTextItem item;
        while (NextTextItem(par.Text(), pos, item)) {
            const TField *field =
                item.IsCode && item.Code == icFieldBegin ? doc.Field(item.Value) : nullptr;
            if (item.IsCode && item.Code == icObject)
                add(static_cast<ObjectHandle>(item.Value));
            else if (field && field->Kind == fkShape)
                add(field->Shape);
        }
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// What came back as PNG for a metafile or an SVG picture counts as its rendering.
std::vector<std::string> AsRenderings(std::vector<std::string> back,
                                      const std::vector<std::string> &source)
{
    for (std::string &picture : back)
        if (!std::binary_search(source.begin(), source.end(), picture) &&
            picture.rfind("png:", 0) == 0)
            picture = "png";
    std::sort(back.begin(), back.end());
    return back;
}

// The main text as the text dump shows it, with its list labels.
std::string Text(TDoc &doc)
{
    doc.UpdateListLabelsIfStale();
    return DumpDocumentText(doc);
}

// A DOC text cannot end with a table: the paragraph mark the format wants after the last
// row reads back as an empty paragraph.
std::string TextBackThroughDoc(TDoc &doc)
{
    const std::string text = Text(doc);
    return IsRowEndPar(doc, doc.StoryLastPar(spMain)) ? text + "\n" : text;
}

TEST_P(DocCorpusRoundTripTest, MainTextAndItsPicturesComeBackThroughDoc)
{
    int pictures = 0;
    for (const char *format : {"rtf", "docx", "odt"}) {
        const std::filesystem::path folder = CorpusFolder(format);
        if (!CorpusPresent(folder))
            return;
        const std::vector<std::filesystem::path> files =
            CorpusFiles(folder, (std::string(".") + format).c_str());
        ASSERT_GT(files.size(), kShares);
        for (size_t i = GetParam(); i < files.size(); i += kShares) {
            SCOPED_TRACE(files[i].filename().string());
            auto source = Open(files[i]);
            const std::vector<std::string> before = MainPictures(*source);
            const std::string text = TextBackThroughDoc(*source);
            Save(*source);
            auto back = ReadBack();
            EXPECT_EQ(Text(*back), text);
            EXPECT_EQ(AsRenderings(MainPictures(*back), before), before);
            pictures += static_cast<int>(before.size());
        }
    }
    RecordProperty("pictures", pictures);
}

INSTANTIATE_TEST_SUITE_P(Shares, DocCorpusRoundTripTest, ::testing::Range<size_t>(0, kShares));

} // namespace
