// The chapter files of the ePub: each an XHTML document holding the paragraphs and tables of
// its chapter entries, and the links into them.
#include "document/TDoc.h"
#include "document/tables/TableQueries.h"
#include "output/EpubNumbers.h"
#include "output/EpubRun.h"

#include <algorithm>
#include <cstdio>

using epub_numbers::Num;

// Builds the href to a numbered field: "name#a12" for a target in another chapter file, plain
// "#a12" for one in the file now being written. fromPackage forces the name, since a link from
// outside the chapters has no current file. The result is empty when the field has no number or no
// place in the document.
AnsiString EpubFieldLink(TEpubRun &run, ObjectHandle field, bool fromPackage)
{
    if (field == kNoHandle)
        return {};
    const auto number = run.FieldNumber.find(field);
    const FieldPlace *place = run.Doc.FieldRegistry().FindPlace(field);
    if (number == run.FieldNumber.end() || !place)
        return {};
    const int32_t par = place->Begin.Par;
    AnsiString file;
    if (par >= 0 && par < static_cast<int32_t>(run.FileOfPar.size())) {
        const int32_t chapter = run.FileOfPar[static_cast<size_t>(par)];
        if (chapter >= 0 && (fromPackage || chapter != run.CurrentChapter))
            file = run.Chapters[static_cast<size_t>(chapter)].Name;
    }
    return file + "#a" + Num(number->second);
}

int64_t WriteEpubChapterFile(TEpubRun &run, size_t k)
{
    TEpubChapter &chapter = run.Chapters[k];
    const int32_t first = chapter.FirstPar;
    int32_t last = first;
    // Entries with '#' in their name lie inside this file, so the range runs on to the next entry
    // without one, or to the final entry. With entries at paragraphs 0, 5 (with '#') and 9, the
    // file at 0 covers paragraphs 0 to 8.
    for (size_t j = k + 1; j < run.Chapters.size(); ++j)
        if (run.Chapters[j].Name.find('#') == AnsiString::npos || j + 1 == run.Chapters.size()) {
            last = run.Chapters[j].FirstPar - 1;
            break;
        }
    // EpubFieldLink compares targets with CurrentChapter, so it must be set before a paragraph is
    // written.
    run.CurrentChapter = static_cast<int32_t>(k);
    // A skipped paragraph just before the cover picture still counts as part of the cover chapter.
    run.InCoverChapter =
        run.CoverFullPage && run.CoverPar >= 0 &&
        (first == run.CoverPar || (first + 1 == run.CoverPar && IsEpubSkippedPar(run, first)));
    run.Lines.clear();
    run.Lines.push_back("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    run.Lines.push_back("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                        "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
    run.Lines.push_back("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"" + run.Language +
                        "\">");
    run.Lines.push_back("<head>");
    run.Lines.push_back(
        "<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=utf-8\"/>");
    run.Lines.push_back("<meta name=\"Generator\" content=\"Quillmar Word Processor 4.4.3.7\"/>");
    run.Lines.push_back(AnsiString("<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
                        (run.InCoverChapter ? "cover" : "style") + ".css\"/>");
    run.Lines.push_back("<title>" + EpubAttr(chapter.Label) + "</title>");
    run.Lines.push_back("</head>");
    run.Lines.push_back("<body>");
    const size_t bodyStart = run.Lines.size();
    TDoc &doc = run.Doc;
    run.CurrentPar = first;
    while (run.CurrentPar <= last) {
        if (IsParInTable(doc, run.CurrentPar)) {
            const int32_t start = run.CurrentPar;
            WriteEpubTable(run);
            // Moves on by at least one paragraph, so the loop ends even if the table writer leaves
            // CurrentPar where it was.
            run.CurrentPar = std::max(run.CurrentPar, start + 1);
            continue;
        }
        int32_t end = run.CurrentPar;
        while (end < last && !IsParInTable(doc, end + 1))
            ++end;
        WriteEpubParagraphs(run, end);
    }
    // Anchors left by skipped paragraphs at the end of the range would otherwise be lost to their
    // links. The same paragraph fills a body that got no lines.
    if (!run.PendingAnchors.empty() || run.Lines.size() == bodyStart) {
        AnsiString anchors;
        for (const AnsiString &anchor : run.PendingAnchors)
            anchors += "<a id=\"" + anchor + "\"></a>";
        run.PendingAnchors.clear();
        run.Lines.push_back("<p>" + anchors + "</p>");
    }
    run.Lines.push_back("</body>");
    run.Lines.push_back("</html>");
    AnsiString bytes;
    for (size_t i = 0; i < run.Lines.size(); ++i) {
        if (i)
            bytes += "\r\n";
        bytes += run.Lines[i];
    }
    run.Lines.clear();
    const AnsiString path = run.Folder + "Ops/" + chapter.Name;
    // Binary mode keeps the "\r\n" separators as they are, so the bytes written match the size
    // returned.
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    run.InCoverChapter = false;
    return static_cast<int64_t>(bytes.size());
}
