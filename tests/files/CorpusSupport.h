#pragma once
// The developer corpus beside the checkout (../shared/corpus): finding its files and
// loading them the way the corpus tests agree on. CI always has the corpus, so a missing
// folder fails the test; QM_ALLOW_MISSING_CORPUS=1 makes those tests skip instead.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline std::filesystem::path CorpusFolder(const char *format)
{
    return std::filesystem::path(QM_CORPUS_DIR) / format;
}

// Whether the folder is there; when it is not, the test has failed unless the
// environment allows a missing corpus. The caller skips the rest either way.
inline bool CorpusPresent(const std::filesystem::path &folder)
{
    if (std::filesystem::is_directory(folder))
        return true;
    const char *allow = std::getenv("QM_ALLOW_MISSING_CORPUS");
    if (!allow || std::string_view(allow).empty() || std::string_view(allow) == "0")
        ADD_FAILURE() << "no corpus at " << folder
                      << " (QM_ALLOW_MISSING_CORPUS=1 skips the corpus tests)";
    return false;
}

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
