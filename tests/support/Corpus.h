#pragma once
// The developer corpus beside the checkout (../shared/corpus) in tests. CI always has it,
// so a test that needs a part of it fails when that part is missing;
// QM_ALLOW_MISSING_CORPUS=1 makes those tests skip instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

inline std::filesystem::path CorpusFolder(const char *format)
{
    return std::filesystem::path(QM_CORPUS_DIR) / format;
}

// Whether the corpus folder or file is there; when it is not, the test has failed unless
// the environment allows a missing corpus. The caller skips the rest either way.
inline bool CorpusPresent(const std::filesystem::path &path)
{
    if (std::filesystem::exists(path))
        return true;
    const char *allow = std::getenv("QM_ALLOW_MISSING_CORPUS");
    if (!allow || std::string_view(allow).empty() || std::string_view(allow) == "0")
        ADD_FAILURE() << "no corpus at " << path
                      << " (QM_ALLOW_MISSING_CORPUS=1 skips the corpus tests)";
    return false;
}
