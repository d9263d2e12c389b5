/*
 * Checks the lookups that tie document and picture formats to their names, extensions and file
 * dialog filters. Most of the tests walk a table of expected values, and names go through the
 * functions as plain strings, so the paths need not exist. Whether a format is savable also
 * depends on the writer registry, which is shared by the whole process. The first test therefore
 * registers its writers before any lookup and clears the plain-text one when it is done.
 */
#include "services/files/FormatNames.h"
#include "files/WriterRegistry.h"
#include "files/rtf/RtfWriter.h"
#include "files/text/PlainTextWriter.h"
#include "services/files/FileTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatNamesTest, PerFormatTables)
{
    struct Row
    {
        int32_t format;
        std::string shortName;
        std::u16string extension;
        std::string displayName;
        int32_t filterIndex; // 0: not offered by the save dialog
    };
    // Of the five savable formats, RTF, plain text and the encrypted format that wraps RTF
    // have a writer.
    RegisterRtfWriter();
    // Both writers must be in place before the loop, which expects RTF, plain text and the
    // encrypted format to be savable.
    RegisterPlainTextWriter();
    const Row rows[] = {
        {dfRtf, "RTF", u".rtf", "Rich Text Format", 1},
        {dfDoc, "DOC", u".doc", "MS Word DOC", 2},
        {dfDocx, "DOCX", u".docx", "MS Word DOCX", 3},
        {dfOdt, "ODT", u".odt", "OpenDocument ODF", 0},
        {dfEncrypted, "COD", u".cod", "Encrypted Document", 4},
        {dfWrite, "WRI", u".wri", "Windows Write", 0},
        {dfText, "TXT", u".txt", "Plain Text", 5},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(DocFormatShortName(row.format), row.shortName);
        EXPECT_EQ(DocFormatExtension(row.format), row.extension);
        EXPECT_EQ(std::string(DocFormatDisplayName(row.format)), row.displayName);
        EXPECT_EQ(IsSavableFormat(row.format),
                  row.format == dfRtf || row.format == dfText || row.format == dfEncrypted)
            << row.shortName;
        // The index belongs to the format and does not depend on a writer: DOC keeps 2 and DOCX
        // keeps 3 although neither is savable here.
        EXPECT_EQ(FilterIndexFromSavableFormat(row.format), row.filterIndex);
        // Index 0 is shared by ODT and Windows Write, so it cannot be turned back into one format;
        // the way back is checked for 1 to 5 only.
        if (row.filterIndex != 0)
            EXPECT_EQ(SavableFormatFromFilterIndex(row.filterIndex), row.format);
        EXPECT_EQ(DocFormatFromName(row.shortName), row.format);
    }
    // Formats are plain integers, so a number outside the table must give an empty name and not be
    // savable.
    for (int32_t outside : {-1, 7, 100}) {
        EXPECT_TRUE(DocFormatShortName(outside).empty());
        EXPECT_FALSE(IsSavableFormat(outside));
    }
    // 0 means "not offered" and 6 is one past the last filter, plain text at 5.
    for (int32_t index : {0, 6, -1})
        EXPECT_EQ(SavableFormatFromFilterIndex(index), kUnknownDocFormat);
    // The match is exact.
    for (const char *name : {"rtf", "Rtf", "RTF ", "", "HTML"})
        EXPECT_EQ(DocFormatFromName(name), kUnknownDocFormat) << name;
    // The registry outlives this test, so the plain-text entry is set back to null for tests that
    // run later in the same process.
    RegisterWriter(wePlainText, nullptr);
}

TEST(FormatNamesTest, FileNameKinds)
{
    struct Case
    {
        std::u16string name;
        bool document;
        bool droppable;
        bool formatted; // opens in the normal view mode, not the plain-text one
    };
    // The three answers are independent: an .odt is a document but cannot be dropped, while .html
    // can be dropped but is no document. Case is ignored and only the last extension counts, so
    // "archive.rtf.zip" is judged as .zip.
    const Case cases[] = {
        {u"/d/a.RTF", true, true, true},
        {u"/d/a.docx", true, true, true},
        {u"/d/a.odt", true, false, true},
        {u"/d/a.cod", true, true, true},
        {u"/d/a.Wri", true, true, true},
        {u"/d/a.txt", true, true, false},
        {u"/d/page.HTML", false, true, false},
        {u"/d/data.xml", false, true, false},
        {u"/d/x.php", false, true, false},
        {u"/d/notes.xyz", false, false, false},
        {u"/d/no-extension", false, false, false},
        {u"/d.rtf/no-extension", false, false, false}, // a dot in a folder name is no extension
        {u"/d/archive.rtf.zip", false, false, false},
    };
    for (const Case &c : cases) {
        const std::string label(c.name.begin(), c.name.end());
        EXPECT_EQ(HasDocumentExtension(c.name), c.document) << label;
        EXPECT_EQ(IsDroppableDocumentName(c.name), c.droppable) << label;
        EXPECT_EQ(HasFormattedDocumentExtension(c.name), c.formatted) << label;
    }
}

TEST(FileTypesTest, PictureTypeFromExtension)
{
    // A name needs a dot in its last part and a known extension after it: "/pictures/png" has no
    // dot, "a." has nothing after it, and in "/p.png/readme" the dot belongs to the folder.
    const std::pair<std::u16string, TPictureFileType> cases[] = {
        {u"a.bmp", pftBmp},          {u"a.EMF", pftEmf},          {u"a.wmf", pftWmf},
        {u"a.jpg", pftJpeg},         {u"photo.JPEG", pftJpeg},    {u"a.gif", pftGif},
        {u"a.Png", pftPng},          {u"a.svg", pftSvg},          {u"a.tiff", pftNone},
        {u"a.rtf", pftNone},         {u"/pictures/png", pftNone}, {u"a.", pftNone},
        {u"/p.png/readme", pftNone},
    };
    for (const auto &[name, type] : cases) {
        EXPECT_EQ(GetPictureFileType(name), type) << std::string(name.begin(), name.end());
        EXPECT_EQ(IsPictureFileName(name), type != pftNone);
    }
}

TEST(FileTypesTest, PictureFilter)
{
    // A filter is a run of label and pattern pairs joined by "|", with ";" between patterns of one
    // pair. The optional parts below begin with "|" so that they can be appended directly.
    const std::string six = "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|"
                            "Metafiles (*.wmf)|*.wmf|JPEG images (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                            "GIF images (*.gif)|*.gif|PNG images (*.png)|*.png";
    const std::string svg = "|SVG images (*.svg)|*.svg";
    // The combined pattern names *.svg even when the separate SVG filter is not asked for. With
    // both options on, the list holds nine filters: six, one and two.
    const std::string all = "|All Picture Types|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg;*.gif;*.png;*.svg|"
                            "All Files (*.*)|*.*";
    EXPECT_EQ(BuildPictureFilter(false, false), six);
    EXPECT_EQ(BuildPictureFilter(true, false), six + svg);
    EXPECT_EQ(BuildPictureFilter(false, true), six + all);
    EXPECT_EQ(BuildPictureFilter(true, true), six + svg + all);
}

} // namespace
