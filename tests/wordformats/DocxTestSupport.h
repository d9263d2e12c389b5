#pragma once
// DOCX packages made in the tests and read as far as the reader goes before the body:
// a document, a load context on the package's file, and the reader's state.
#include "tests/files/LoadTestSupport.h"

#include "files/LoaderPackage.h"
#include "files/ReaderToolkit.h"
#include "foundation/FolderTrees.h"
#include "tests/support/ZipPackage.h"
#include "wordformats/docx/DocxPackageReader.h"

#include <fcntl.h>
#include <optional>

constexpr const char *kWordNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// "[Content_Types].xml" declaring each part name with its content type.
inline std::string DocxContentTypes(const std::vector<std::pair<std::string, std::string>> &parts)
{
    std::string xml = "<?xml version=\"1.0\"?><Types "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    for (const auto &[name, type] : parts)
        xml += "<Override PartName=\"" + name + "\" ContentType=\"" + type + "\"/>";
    return xml + "</Types>";
}

inline std::string WordType(const std::string &name)
{
    return "application/vnd.openxmlformats-officedocument.wordprocessingml." + name + "+xml";
}

// The usual package: a main part with one paragraph and the given parts of "word/".
inline ZipPackageEntries
DocxPackage(const std::vector<std::pair<std::string, std::string>> &wordParts)
{
    std::vector<std::pair<std::string, std::string>> types = {
        {"/word/document.xml", WordType("document.main")}};
    ZipPackageEntries entries = {
        {"word/document.xml",
         std::string("<w:document ") + kWordNamespace + "><w:body><w:p/></w:body></w:document>"}};
    for (const auto &[name, xml] : wordParts) {
        types.push_back({"/word/" + name, WordType(name.substr(0, name.find('.')))});
        entries.push_back({"word/" + name, xml});
    }
    entries.push_back({"[Content_Types].xml", DocxContentTypes(types)});
    return entries;
}

class DocxReadTest : public LoadTest
{
protected:
    // Reads the package, its body only counted; the reader's result.
    bool Read(const ZipPackageEntries &entries)
    {
        const std::string path = WriteFile("");
        EXPECT_TRUE(WriteZipPackage(path, entries));
        return ReadFile(path);
    }

    // The same on a package file.
    bool ReadFile(const std::string &path)
    {
        Close();
        doc = NewDocumentWithoutWindow();
        context.emplace(*doc, options);
        context->FileHandle = ::open(path.c_str(), O_RDONLY);
        context->FileSize = static_cast<int64_t>(std::filesystem::file_size(path));
        context->ReadBuffer = AcquireScratchMemory();
        context->ReadPos = context->End = context->ReadBuffer->Data();
        LoaderFillBuffer(*context);
        if (!DetectDocxPackage(*context))
            return false;
        state.emplace(*context);
        bodyElements = 0;
        const DocxBodyHandler countBody = [this](TXML &, std::span<TXML *const>, double) {
            ++bodyElements;
        };
        return DocxReadPackage(countBody, *state);
    }

    ~DocxReadTest() override { Close(); }

    std::unique_ptr<TDoc> doc;
    TDocOpeningOptions options;
    std::optional<TLoadContext> context;
    std::optional<TDocxReadState> state;
    // The children of the main part's body handed to the body reader.
    int32_t bodyElements = 0;

private:
    void Close()
    {
        state.reset();
        if (!context)
            return;
        context->Package.reset();
        if (!context->PackageFolder.empty())
            DeleteFolderTree(context->PackageFolder, false);
        ::close(context->FileHandle);
        ReleaseScratchMemory(std::move(context->ReadBuffer));
        context.reset();
    }
};
