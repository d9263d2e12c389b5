#pragma once
// The developer corpus beside the checkout (../shared/corpus): listing its files and
// loading them the way the corpus tests agree on; whether it is there is asked of
// tests/support/Corpus.h.
#include "tests/support/Corpus.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The folder's files with the extension, in name order.
inline std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path &folder,
                                                      const char *extension)
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The file's bytes without a UTF-8 byte-order mark.
inline std::string ReadCorpusFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    return bytes;
}

// Loads an RTF document of the corpus with the real loading driver, as the program opens
// it: a fragment without the RTF header is plain text.
inline std::unique_ptr<TDoc> LoadCorpusRtf(const std::filesystem::path &path, bool &ok)
{
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Source = 0;
    options.FileName = platform::Utf8ToWide(path.string());
    options.Format = dfDetect;
    ok = LoadDocument(*doc, options).Succeeded;
    return doc;
}
