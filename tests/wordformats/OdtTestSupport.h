#pragma once
// ODT packages made in the tests from a few lines of XML and loaded through the loading
// driver with the word-format readers registered.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "files/FileFailures.h"
#include "files/LoaderPackage.h"
#include "platform/Unicode.h"
#include "tests/support/ZipPackage.h"
#include "wordformats/WordFormatReaders.h"

#include <optional>

// The parts of a package; empty parts are left out of it.
struct OdtParts
{
    std::string body;        // inside office:text
    std::string automatic;   // office:automatic-styles of content.xml
    std::string styles;      // office:styles of styles.xml
    std::string stylesRest;  // further children of office:document-styles
    std::string settings;    // the whole settings.xml
    ZipPackageEntries extra; // further entries
    bool withStyles = true;
};

inline std::string OdtContentXml(const OdtParts &parts)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
           "<office:automatic-styles>" +
           parts.automatic + "</office:automatic-styles><office:body><office:text>" + parts.body +
           "</office:text></office:body></office:document-content>";
}

inline ZipPackageEntries OdtPackage(const OdtParts &parts)
{
    ZipPackageEntries entries = {{"mimetype", std::string(kOdtTextMimeType)},
                                 {"content.xml", OdtContentXml(parts)}};
    if (parts.withStyles)
        entries.push_back({"styles.xml", "<office:document-styles><office:styles>" + parts.styles +
                                             "</office:styles>" + parts.stylesRest +
                                             "</office:document-styles>"});
    if (!parts.settings.empty())
        entries.push_back({"settings.xml", parts.settings});
    for (const auto &entry : parts.extra)
        entries.push_back(entry);
    return entries;
}

class OdtReadTest : public LoadTest
{
protected:
    OdtReadTest()
    {
        FontRegistryEnvironment::Ensure();
        RegisterWordFormatReaders();
    }
    ~OdtReadTest() override { UnregisterWordFormatReaders(); }

    std::string WritePackage(const ZipPackageEntries &entries)
    {
        const std::string path = WriteFile("");
        EXPECT_TRUE(WriteZipPackage(path, entries, true));
        return path;
    }

    // The document, or nothing when the load failed.
    std::unique_ptr<TDoc> LoadPackageFile(const std::string &path)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(path, options, &ok);
        return ok ? std::move(doc) : nullptr;
    }

    std::unique_ptr<TDoc> Load(const OdtParts &parts)
    {
        auto doc = LoadPackageFile(WritePackage(OdtPackage(parts)));
        EXPECT_TRUE(doc) << "the package did not load";
        return doc;
    }

    // The paragraph's characters, one unit each, special characters as their kinds.
    static std::u16string Text(const TPar &par)
    {
        TMemory buffer;
        par.WritePlainText(buffer);
        return std::u16string(reinterpret_cast<const char16_t *>(buffer.Data()),
                              static_cast<size_t>(par.Length()));
    }

    // The main text's paragraphs without their marks, in UTF-8.
    static std::vector<std::string> Paragraphs(const TDoc &doc)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < doc.MainCount(); ++i) {
            std::u16string text = Text(*doc.ParagraphAt(i));
            if (!text.empty() && (text.back() == scParMark || text.back() == kSectionBreakChar))
                text.pop_back();
            texts.push_back(platform::WideToUtf8(text));
        }
        return texts;
    }

    // The character format in force at the offset of the paragraph.
    static TCharAttrs FormatAt(TPar &par, int32_t offset)
    {
        TCharAttrs attrs;
        par.GetCharFormatAt(offset, attrs);
        return attrs;
    }
};
