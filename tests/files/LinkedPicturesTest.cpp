// Pictures a loaded document names: INCLUDEPICTURE fields and their placeholders loaded
// from files beside the document (never from outside its folder) or from the web, a
// HYPERLINK taking the picture before it as its text, and the "_PictureBullets" bookmark.
#include "LoadTestSupport.h"

#include "document/TAutoList.h"
#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/TShape.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/LinkedPictures.h"
#include "files/PictureDownloads.h"
#include "files/rtf/RtfHex.h"
#include "foundation/pictures/TPNGImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The string is sized first, two characters per byte, because EncodeHexPairs writes straight into
// its buffer. A \pict group carries its picture data in this form.
std::string Hex(std::string_view bytes)
{
    std::string out(bytes.size() * 2, '0');
    EncodeHexPairs(reinterpret_cast<const uint8_t *>(bytes.data()), out.data(),
                   int32_t(bytes.size()));
    return out;
}

// Four by two pixels in one colour. The cases expect a natural width of 60 twips for it: 4 pixels
// at 15 twips each, which tells it apart from the 1440 twips of a placeholder.
std::string BluePng()
{
    TPNGImage png(TBitmap(4, 2, TPixelFormat::Bits24));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            png.SetPixelColor(x, y, 0x3366CC);
    return png.SaveToBytes();
}

// The closing \par ends the paragraph, so FirstPar finds the whole body in the first one.
std::string Rtf(const std::string &body)
{
    return "{\\rtf1\\ansi " + body + "\\par}";
}

// The address passes through two escapings, RTF and then the quoted field argument. Eight
// backslashes in a C++ literal are four in the RTF, two in the field code and so one in the path.
// With no result given the field is empty, and the loader has to supply the picture or a
// placeholder.
std::string IncludePicture(const std::string &address, const std::string &result = {})
{
    return "{\\field{\\*\\fldinst INCLUDEPICTURE \"" + address + "\" \\\\d}{\\fldrslt " + result +
           "}}";
}

// Counts the addresses asked for and hands out a copy of one picture for each.
class RecordedDownloads : public PictureDownloads
{
public:
    explicit RecordedDownloads(QString source) : source_(std::move(source)) {}

    WideString Download(const WideString &address) override
    {
        // Recorded before the name is built, so the files count from 1: the first request yields
        // qm-download-1.
        asked.push_back(address);
        const QString copy = QDir::temp().filePath("qm-download-" + QString::number(asked.size()));
        // QFile::copy does not overwrite, so a file left by an earlier run would otherwise be
        // handed out in place of the new copy.
        QFile::remove(copy);
        QFile::copy(source_, copy);
        // The file is left for the loader to delete. The test checks afterwards that it did.
        return copy.toStdU16String();
    }

    std::vector<WideString> asked;

private:
    QString source_;
    // Declared last, so the object enters the slot when its other members exist and leaves it
    // before they are destroyed.
    ScopedService<PictureDownloads> installed_{PictureDownloadsSlot(), *this};
};

// The folder holds doc/letter.rtf, doc/img/blue.png and, beside doc, outside.png. The last is a
// real picture, so when a link to it keeps its placeholder the reason is where the file lies, not
// that it is missing.
class LinkedPicturesTest : public LoadTest
{
protected:
    LinkedPicturesTest()
    {
        // QDir::mkdir makes a single level, so doc has to exist before doc/img.
        QDir(folder_.path()).mkdir("doc");
        QDir(folder_.path()).mkdir("doc/img");
        WriteAt("doc/img/blue.png", BluePng());
        WriteAt("outside.png", BluePng());
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. The file is closed
    // when the QFile goes out of scope, so the bytes are on disk before a caller loads them.
    void WriteAt(const QString &relative, const std::string &bytes)
    {
        QFile file(folder_.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }

    // The document saved as doc/letter.rtf and loaded from there.
    std::unique_ptr<TDoc> LoadBeside(const std::string &rtf)
    {
        // Each call replaces the letter of the previous case. Loading by file name gives relative
        // addresses a folder to start from, which a document loaded from memory has not.
        WriteAt("doc/letter.rtf", rtf);
        TDocOpeningOptions options;
        bool ok = false;
        auto doc = LoadFile(folder_.filePath("doc/letter.rtf").toStdString(), options, &ok);
        EXPECT_TRUE(ok);
        return doc;
    }

    // Handles count from 1 up to and including ShapeHandleCount, and one without a shape is
    // skipped. The pointers belong to the document and must not outlive it.
    static std::vector<const TShape *> Shapes(const TDoc &doc)
    {
        std::vector<const TShape *> shapes;
        for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
            if (const TShape *shape = doc.Shape(h))
                shapes.push_back(shape);
        return shapes;
    }

    QTemporaryDir folder_;
    // Stands before installedEditing_, which refers to it and so has to be destroyed first.
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
};

TEST_F(LinkedPicturesTest, LinksBesideTheDocumentAreLoadedAndOthersKeepTheirPlaceholder)
{
    const std::string real = "{\\pict\\pngblip " + Hex(BluePng()) + "}";
    const struct
    {
        const char *name;
        std::string field;
        bool loaded; // the picture of the link (or of the result) replaced the field
        // In twips: 60 for the four-pixel picture, 1440 for the placeholder.
        int32_t naturalWidth;
    } cases[] = {
        {"a relative path", IncludePicture("img/blue.png"), true, 60},
        {"backslashes", IncludePicture("img\\\\\\\\blue.png"), true, 60},
        {"a missing file", IncludePicture("img/none.png"), false, 1440},
        {"a path out of the folder", IncludePicture("../outside.png"), false, 1440},
        {"an absolute path", IncludePicture(folder_.filePath("outside.png").toStdString()), false,
         1440},
        {"a file address",
         IncludePicture("file:///" + folder_.filePath("outside.png").toStdString()), false, 1440},
        {"a web address without downloads", IncludePicture("http://example.org/a.png"), false,
         1440},
        {"a real picture as the result is kept", IncludePicture("img/none.png", real), true, 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = LoadBeside(Rtf("Logo: " + c.field + " end"));
        const std::vector<const TShape *> shapes = Shapes(*doc);
        // Fatal, because shapes[0] is read next. It also shows that a loaded picture takes the
        // place of the placeholder and is not added to it.
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0]->Props.NaturalWidth, c.naturalWidth);
        const std::string par = FirstPar(*doc);
        // Holds both ways: the field must be gone when the picture was loaded and still be there
        // when it was not.
        EXPECT_EQ(par.find("{field") == std::string::npos, c.loaded) << par;
        EXPECT_NE(par.find("{object"), std::string::npos) << par;
    }
}

TEST_F(LinkedPicturesTest, EachWebAddressIsFetchedOnceAndItsFileDeletedAfterwards)
{
    // Has to exist before the load, since the loader asks for the addresses while it reads. The
    // case without downloads in the test above installs no such object.
    RecordedDownloads downloads(folder_.filePath("outside.png"));
    // Three fields with two addresses: the repeated one must be answered from the first fetch, so
    // two requests are expected.
    auto doc = LoadBeside(Rtf(IncludePicture("http://example.org/a.png") + " and " +
                              IncludePicture("http://example.org/a.png") + " and " +
                              IncludePicture("https://example.org/b.png")));
    // Fields are visited from the last.
    EXPECT_EQ(downloads.asked,
              (std::vector<WideString>{u"https://example.org/b.png", u"http://example.org/a.png"}));
    EXPECT_EQ(FirstPar(*doc).find("{field"), std::string::npos) << FirstPar(*doc);
    for (const auto &shape : Shapes(*doc))
        EXPECT_EQ(shape->Props.NaturalWidth, 60);
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("qm-download-1")));
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("qm-download-2")));
}

TEST_F(LinkedPicturesTest, AnEmptyHyperlinkTakesThePictureBeforeIt)
{
    const std::string picture = "{\\pict\\pngblip " + Hex(BluePng()) + "}";
    const std::string link =
        "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt }}";
    // Here the picture already lies inside a finished link, so the empty link after it finds
    // nothing it may take and disappears.
    const std::string closedLink =
        "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/x\"}{\\fldrslt " + picture + "}}";
    const struct
    {
        const char *name;
        std::string body;
        // In the first case the field now begins before the picture, although the link followed it
        // in the RTF.
        std::string par;
    } cases[] = {
        {"picture then link", "A" + picture + link, "A{field 1}{object 1}{fieldend 1}{par}"},
        {"no picture: the link goes", "A" + link, "A{par}"},
        {"the picture is another link's text", closedLink + link,
         "{field 1}{object 1}{fieldend 1}{par}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = LoadMemory(Rtf(c.body));
        const std::string par = FirstPar(*doc);
        EXPECT_NE(par.find(c.par), std::string::npos) << par;
    }
}

// \levelpicture1 counts from zero and so means the second picture. The pictures get shape handles
// 1 and 2 in reading order, hence the expected handle 2. Both hold the same bytes, so the handle
// is what tells them apart.
TEST_F(LinkedPicturesTest, PictureBulletsComeFromTheirBookmarkWhichGoes)
{
    const std::string picture = "{\\pict\\pngblip " + Hex(BluePng()) + "}";
    const std::string rtf =
        "{\\rtf1\\ansi{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc23\\levelpicture1"
        "{\\leveltext\\'01\\u183 ?;}{\\levelnumbers;}}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
        "{\\*\\bkmkstart _PictureBullets}" +
        picture + picture +
        "{\\*\\bkmkend _PictureBullets}"
        "Text\\par}";
    auto doc = LoadMemory(rtf);
    // The pictures leave the text together with their bookmark but stay in the document as shapes,
    // so the level can still refer to one.
    EXPECT_EQ(FirstPar(*doc).find("{object"), std::string::npos) << FirstPar(*doc);
    EXPECT_EQ(FirstPar(*doc).find("{field"), std::string::npos) << FirstPar(*doc);
    std::vector<ObjectHandle> bullets;
    // The test does not rely on which handle the list received, so it gathers the first level of
    // each list and searches those.
    for (ObjectHandle h = 1; h <= doc->ListHandleCount(); ++h)
        if (const TAutoList *list = doc->List(h))
            bullets.push_back(list->Levels[0].PictureBullet);
    EXPECT_NE(std::find(bullets.begin(), bullets.end(), ObjectHandle(2)), bullets.end())
        << "the level names the second picture";
}

} // namespace
