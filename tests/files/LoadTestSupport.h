#pragma once
// Loading documents in tests: a document host without a program, the editing answers the
// program installs (pictures and fields ask them while a file loads), quiet message boxes
// and temporary files.
#include "document/DocumentEditing.h"
#include "document/TDoc.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "support/HeadlessDocumentHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class LoadTest : public ::testing::Test
{
protected:
    LoadTest() : wasQuiet_(SetMessageBoxQuiet(true)) {}
    ~LoadTest() override
    {
        SetMessageBoxQuiet(wasQuiet_);
        for (const auto &file : files_)
            std::filesystem::remove(file);
    }

    std::unique_ptr<TDoc> LoadMemory(const std::string &rtf, bool *ok = nullptr)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        lastLoad = LoadDocument(*doc, options);
        if (ok)
            *ok = lastLoad.Succeeded;
        return doc;
    }

    std::string WriteFile(const std::string &bytes)
    {
        const std::string path =
            std::filesystem::temp_directory_path() /
            ("qm-load-test-" + std::to_string(files_.size()) + "-" + std::to_string(::getpid()));
        std::ofstream(path, std::ios::binary) << bytes;
        files_.push_back(path);
        return path;
    }

    std::unique_ptr<TDoc> LoadFile(const std::string &path, TDocOpeningOptions &options,
                                   bool *ok = nullptr)
    {
        auto doc = NewDocumentWithoutWindow();
        options.Source = 0;
        options.FileName = std::u16string(path.begin(), path.end());
        lastLoad = LoadDocument(*doc, options, questions);
        if (ok)
            *ok = lastLoad.Succeeded;
        return doc;
    }

    // The text of the first paragraph in the dump's notation.
    static std::string FirstPar(const TDoc &doc)
    {
        const std::string dump = DumpDocumentModel(doc);
        const size_t start = dump.find("\n  ") + 3;
        return dump.substr(start, dump.find('\n', start) - start);
    }

    FileResult lastLoad;     // of the latest LoadMemory or LoadFile
    LoadQuestions questions; // what LoadFile asks; none by default

private:
    HeadlessDocumentHost host_;
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
    bool wasQuiet_;
    std::vector<std::string> files_;
};
