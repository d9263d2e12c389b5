#pragma once
// The corpus's structure beside another reader's: tables (with their rows and cells),
// notes (footnotes and endnotes apart, so the story a note goes to counts), pictures and
// pages of each file, against tests/data/corpus-structure.tsv, which
// scripts/corpus-structure-reference makes. A format's test counts the files that agree
// in each kind and fails when fewer agree than its floors: today's figures, raised as the
// readers improve. Tables and notes are counted over the files where either side has any.
#include "tests/files/CorpusSupport.h"
#include "tests/files/FontRegistryEnvironment.h"

#include "files/DocumentStructure.h"
#include "support/HeadlessDocumentServices.h"
#include "tools/qmrtool/RenderCommand.h"

#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The least number of files of a format whose counts agree, per kind.
struct StructureFloors
{
    int32_t Tables = 0;
    int32_t Notes = 0;
    int32_t Pictures = 0;
    int32_t Pages = 0;
};

// Corpus files by folder and extension, such as poi/ and ".doc".
struct CorpusSelection
{
    const char *Folder;
    const char *Extension;
};

// The reference counts by corpus path ("rtf/name.rtf"); a file the other reader could not
// open has no row.
inline std::map<std::string, DocumentStructure> ReferenceStructures()
{
    std::map<std::string, DocumentStructure> table;
    std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/corpus-structure.tsv");
    std::string line;
    std::getline(in, line); // the column names
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string file;
        DocumentStructure counts;
        std::getline(row, file, '\t');
        row >> counts.Tables >> counts.Rows >> counts.Cells >> counts.Footnotes >>
            counts.Endnotes >> counts.Pictures >> counts.Pages;
        table[file] = counts;
    }
    return table;
}

struct StructureKind
{
    const char *Name;
    int32_t StructureFloors::*Floor;
    bool (*Applies)(const DocumentStructure &, const DocumentStructure &);
    bool (*Agrees)(const DocumentStructure &, const DocumentStructure &);
};

inline const std::array<StructureKind, 4> &StructureKinds()
{
    using S = const DocumentStructure &;
    static const std::array<StructureKind, 4> kinds = {{
        {"tables", &StructureFloors::Tables, [](S a, S b) { return a.Tables + b.Tables > 0; },
         [](S a, S b) { return a.Tables == b.Tables && a.Rows == b.Rows && a.Cells == b.Cells; }},
        {"notes", &StructureFloors::Notes,
         [](S a, S b) { return a.Footnotes + a.Endnotes + b.Footnotes + b.Endnotes > 0; },
         [](S a, S b) { return a.Footnotes == b.Footnotes && a.Endnotes == b.Endnotes; }},
        {"pictures", &StructureFloors::Pictures, [](S, S) { return true; },
         [](S a, S b) { return a.Pictures == b.Pictures; }},
        {"pages", &StructureFloors::Pages, [](S, S) { return true; },
         [](S a, S b) { return a.Pages == b.Pages; }},
    }};
    return kinds;
}

struct StructureTally
{
    int32_t Agreeing = 0;
    int32_t Files = 0;
    std::string Differing; // "file: ours / theirs" lines
};

// Loads and lays out each selected file the reference lists, tallies the agreement per
// kind, prints it and records it as the test's properties ("tables" = "agreeing/files").
inline void ExpectStructureAgreement(const char *format,
                                     const std::vector<CorpusSelection> &selections,
                                     const StructureFloors &floors)
{
    FontRegistryEnvironment::Ensure();
    const HeadlessDocumentServices services;
    const std::map<std::string, DocumentStructure> reference = ReferenceStructures();
    ASSERT_FALSE(reference.empty());
    std::array<StructureTally, 4> tallies;
    for (const CorpusSelection &selection : selections) {
        const std::filesystem::path folder = CorpusFolder(selection.Folder);
        if (!CorpusPresent(folder))
            return;
        for (const std::filesystem::path &file : CorpusFiles(folder, selection.Extension)) {
            const std::string key = std::string(selection.Folder) + "/" + file.filename().string();
            const auto theirs = reference.find(key);
            if (theirs == reference.end())
                continue;
            const std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
            if (!OpenForRendering(*doc, file.string())) {
                ADD_FAILURE() << key << " does not load";
                continue;
            }
            const DocumentStructure ours = CountDocumentStructureWithPages(*doc);
            for (size_t k = 0; k < tallies.size(); ++k) {
                const StructureKind &kind = StructureKinds()[k];
                if (!kind.Applies(ours, theirs->second))
                    continue;
                ++tallies[k].Files;
                if (kind.Agrees(ours, theirs->second))
                    ++tallies[k].Agreeing;
                else
                    tallies[k].Differing += "  " + key + ": " + DocumentStructureLine(ours) +
                                            " / " + DocumentStructureLine(theirs->second) + "\n";
            }
        }
    }
    for (size_t k = 0; k < tallies.size(); ++k) {
        const StructureKind &kind = StructureKinds()[k];
        const std::string figure =
            std::to_string(tallies[k].Agreeing) + "/" + std::to_string(tallies[k].Files);
        std::cout << format << " " << kind.Name << " agree in " << figure << " files\n"
                  << tallies[k].Differing;
        ::testing::Test::RecordProperty(kind.Name, figure);
        EXPECT_GE(tallies[k].Agreeing, floors.*kind.Floor)
            << format << " " << kind.Name << " (tables rows cells footnotes endnotes pictures "
            << "pages, ours / "
            << "the reference's):\n"
            << tallies[k].Differing;
    }
}
