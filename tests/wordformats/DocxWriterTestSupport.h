/*
 * Turns RTF into a DOCX package on disk and hands the package back as a map from entry name to
 * bytes. A test gets a document from Rtf or Fixture and passes it to Save, which writes the file,
 * unpacks it and runs the soundness checks before it returns the parts. CountOf and Element then
 * search those parts as plain strings, so expectations are about the markup exactly as written.
 * Files go to a folder owned by the fixture object, and the save counter names both the package
 * and its unpacking folder, so it has to advance before the package is read.
 */
#pragma once
// DOCX writer tests: documents read from RTF, saved as packages through the saving
// driver with the real writer, and the package's parts read back as text; every package
// is checked for what a consumer of the format relies on.
#include "tests/files/LoadTestSupport.h"

#include "document/TPar.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "foundation/archives/TUnpackedZip.h"
#include "platform/Unicode.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "wordformats/WordFormatWriters.h"

#include <QXmlStreamReader>

#include <fcntl.h>
#include <map>
#include <regex>
#include <set>

// The parts of a package by entry name.
using DocxParts = std::map<std::string, std::string>;

// Overlapping matches count, since the search resumes one character after the last hit: "aa" is
// found twice in "aaa".
inline size_t CountOf(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The first element named name (with the given text inside its start tag) and its
// content, as written.
inline std::string Element(const std::string &xml, const std::string &name,
                           const std::string &inStart = "")
{
    for (size_t at = xml.find("<" + name); at != std::string::npos;
         at = xml.find("<" + name, at + 1)) {
        // The start tag is taken to end at the next '>', so an attribute value must not hold a
        // bare one.
        const size_t tagEnd = xml.find('>', at);
        const char next = xml[at + 1 + name.size()];
        // Skips longer names with the same beginning: a search for w:p must pass over <w:pPr>.
        if (next != ' ' && next != '>' && next != '/')
            continue;
        if (!inStart.empty() && xml.substr(at, tagEnd - at).find(inStart) == std::string::npos)
            continue;
        // A self-closing element has no content and is returned as its tag alone.
        if (xml[tagEnd - 1] == '/')
            return xml.substr(at, tagEnd + 1 - at);
        const size_t close = xml.find("</" + name + ">", at);
        // The 3 covers "</" and ">": for w:p the closing tag is 3 + 3 = 6 characters long.
        return xml.substr(at, close + name.size() + 3 - at);
    }
    // No match gives an empty string, which a test can compare against to show that an element is
    // absent.
    return {};
}

// Sets up the writers and a scratch folder for one test. GoogleTest builds a new fixture object
// per test, so the folder and the save count start fresh each time.
class DocxWriteTest : public LoadTest
{
protected:
    DocxWriteTest()
    {
        FontRegistryEnvironment::Ensure(); // pictures render through the GUI library
        RegisterWordFormatWriters();
        // The process id separates test processes running side by side, and the counter separates
        // the tests within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("qm-docx-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder);
    }
    ~DocxWriteTest() override
    {
        UnregisterWordFormatWriters();
        std::filesystem::remove_all(folder);
    }

    std::unique_ptr<TDoc> Rtf(const std::string &body)
    {
        bool ok = false;
        auto doc = LoadMemory(body, &ok);
        // A fatal assertion is not possible in a function that returns a value, so a failed load
        // is recorded and the test runs on.
        EXPECT_TRUE(ok);
        // Fixed times, so that the properties do not depend on the clock.
        doc->Created = doc->Revised = 45000.5;
        return doc;
    }

    std::unique_ptr<TDoc> Fixture(const std::string &name)
    {
        // Binary mode hands the reader the file's bytes unchanged.
        std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
        return Rtf({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }

    // The save's result; a failed save is asked about through retry.
    FileResult SaveTo(TDoc &doc, const std::string &path, const TTextRange *range = nullptr)
    {
        TDocSavingOptions options;
        options.Format = dfDocx;
        options.Flags = SaveFlagCopy; // keeps the document's times
        options.FileName = platform::Utf8ToWide(path);
        // Without a range the whole main text is saved.
        options.Range = range ? *range : MainTextRange(doc);
        if (retry)
            options.RetryWriting = retry;
        return SaveDocument(doc, options);
    }

    DocxParts Save(TDoc &doc, const TTextRange *range = nullptr)
    {
        // The count goes up first, so the first save writes out1.docx and ReadPackage unpacks it
        // into unpacked1/.
        const std::string path = PathOf("out" + std::to_string(++saves) + ".docx");
        const FileResult result = SaveTo(doc, path, range);
        // On failure the message shows the text id and the first argument of the writer's report;
        // a result without a report is shown as cancelled.
        EXPECT_TRUE(result.Succeeded)
            << (result.Failure ? std::to_string(result.Failure->textId) + " " +
                                     (result.Failure->args.empty()
                                          ? std::string()
                                          : platform::WideToUtf8(result.Failure->args[0]))
                               : std::string("cancelled"));
        DocxParts parts = ReadPackage(path);
        ExpectSoundPackage(path, parts);
        return parts;
    }

    DocxParts ReadPackage(const std::string &path)
    {
        // The trailing slash counts in target.size(), so cutting that many characters off an
        // unpacked path leaves the bare entry name, such as word/document.xml.
        const std::string target = PathOf("unpacked" + std::to_string(saves) + "/");
        const int fd = ::open(path.c_str(), O_RDONLY);
        DocxParts parts;
        {
            // The inner scope destroys the archive object before its descriptor is closed.
            TUnpackedZip zip(fd, platform::Utf8ToWide(target));
            for (int32_t i = 0; i < zip.Count(); ++i) {
                const WideString entry = zip.Path(i);
                // The entry has to be unpacked first, because its bytes are then read from the
                // file at that same path.
                EXPECT_TRUE(zip.ExtractEntry(entry));
                std::ifstream in(platform::WideToUtf8(entry), std::ios::binary);
                parts[platform::WideToUtf8(entry).substr(target.size())] = {
                    std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            }
        }
        ::close(fd);
        return parts;
    }

    // What every package must be: well-formed parts (for Qt's reader and for xmllint), an
    // archive unzip accepts, a content type for every part, every relationship target
    // present, and unique drawing ids.
    static void ExpectSoundPackage(const std::string &path, const DocxParts &parts)
    {
        // Ends this function early, since the lookup below would throw if the part were missing.
        ASSERT_TRUE(parts.count("[Content_Types].xml"));
        const std::string &types = parts.at("[Content_Types].xml");
        // Filled across the parts, so an id used in the document and again in a header counts as a
        // duplicate.
        std::set<std::string> docPrIds;
        for (const auto &[name, bytes] : parts) {
            const bool xml = name.ends_with(".xml") || name.ends_with(".rels");
            if (xml) {
                QXmlStreamReader reader(QByteArray::fromStdString(bytes));
                // The loop also ends at the first error, which hasError then reports.
                while (!reader.atEnd())
                    reader.readNext();
                EXPECT_FALSE(reader.hasError())
                    << name << ": " << reader.errorString().toStdString();
            }
            if (name != "[Content_Types].xml") {
                const std::string extension = name.substr(name.rfind('.') + 1);
                // A part is covered either by an override with its full name, as
                // /word/document.xml, or by a default for its extension, as xml.
                EXPECT_TRUE(types.find("PartName=\"/" + name + "\"") != std::string::npos ||
                            types.find("Extension=\"" + extension + "\"") != std::string::npos)
                    << name;
            }
            if (name.ends_with(".rels"))
                ExpectTargetsPresent(name, bytes, parts);
            static const std::regex docPr("<wp:docPr id=\"([0-9]+)\"");
            for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), docPr);
                 it != std::sregex_iterator(); ++it)
                EXPECT_TRUE(docPrIds.insert((*it)[1]).second) << "docPr id " << (*it)[1];
        }
        ExpectToolsAccept(path);
    }

    static void ExpectTargetsPresent(const std::string &rels, const std::string &bytes,
                                     const DocxParts &parts)
    {
        // Targets are relative to the folder that holds _rels: for word/_rels/document.xml.rels
        // the owner is word/, so media/image1.png is looked up as word/media/image1.png. For the
        // top-level _rels/.rels the owner is empty.
        const std::string owner = rels.substr(0, rels.find("_rels/"));
        // The second group matches when TargetMode directly follows Target; such external targets
        // are not parts and are passed over.
        static const std::regex target("Target=\"([^\"]+)\"( TargetMode=\"External\")?");
        for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), target);
             it != std::sregex_iterator(); ++it)
            if (!(*it)[2].matched) {
                EXPECT_TRUE(parts.count(owner + (*it)[1].str())) << rels << " -> " << (*it)[1];
            }
    }

    static void ExpectToolsAccept(const std::string &path)
    {
        // Without both tools on the machine this check is skipped, and the Qt-based checks still
        // hold.
        if (std::system("command -v xmllint >/dev/null && command -v unzip >/dev/null") != 0)
            return;
        const std::string into = "\"" + path + ".check\"";
        // The commands are chained, so the first failure gives a nonzero status. The closing +
        // matters too: with it find passes on a failure of xmllint.
        const std::string check = "mkdir -p " + into + " && unzip -tqq \"" + path +
                                  "\" && unzip -qq -o \"" + path + "\" -d " + into + " && find " +
                                  into +
                                  " -type f \\( -name '*.xml' -o -name '*.rels' \\) -exec xmllint "
                                  "--noout {} +";
        EXPECT_EQ(std::system(check.c_str()), 0) << path;
    }

    // Empty unless a test sets it, and then SaveTo leaves the option at its default.
    std::function<bool(const UserMessage &)> retry;
    std::filesystem::path folder;
    int saves = 0;
    // Shared by the fixture objects of the process, unlike saves, which belongs to one test.
    inline static int counter = 0;
};
