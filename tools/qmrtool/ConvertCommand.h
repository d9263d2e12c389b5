#pragma once
// "qmrtool convert IN OUT": loads IN with the real loading driver and saves it with the
// real saving driver in the format OUT's extension names (an ".epub" through the ePub
// writer, titled by the document's title property or else the file name). The password of an
// encrypted document, read or written, comes from standard input (StdinPasswordHost.h).
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentFileState.h"
#include "files/DocumentLoader.h"
#include "files/FileCommandHost.h"
#include "files/FileFailures.h"
#include "files/LoadStateFlags.h"
#include "files/SavingDriver.h"
#include "files/html/HtmlWriter.h"
#include "files/html/WebPageExport.h"
#include "files/rtf/RtfWriter.h"
#include "files/text/PlainTextWriter.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

// A web page is written with the pictures beside it, as the export writes them.
constexpr int32_t kWebPageTarget = 0x10000;
constexpr int32_t kEpubTarget = 0x10001;

// The ePub writer lives above the layers this header sees: the tool's main installs it
// (document, output path, title, author); without it ".epub" names no writable format.
using EpubExportHook =
    std::function<bool(TDoc &, const WideString &, const WideString &, const WideString &)>;
inline EpubExportHook &EpubExporter()
{
    static EpubExportHook hook;
    return hook;
}

// The format of the file name's extension, -1 when it names none that can be written.
inline int32_t WritableFormatOfName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::pair<const char *, int32_t> extensions[] = {
        {".rtf", dfRtf},           {".doc", dfDoc},       {".docx", dfDocx},
        {".cod", dfEncrypted},     {".txt", dfText},      {".htm", kWebPageTarget},
        {".html", kWebPageTarget}, {".epub", kEpubTarget}};
    for (auto [extension, format] : extensions) {
        const std::string ext = extension;
        if (name.size() > ext.size() &&
            name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return format;
    }
    return -1;
}

// Why a file could not be loaded or written (verb "load" or "write"), on the error stream.
inline void PrintFileFailure(const char *verb, const char *file, const FileResult &result)
{
    const AnsiString why = result.Failure ? ": " + FailureText(*result.Failure) : AnsiString();
    std::fprintf(stderr, "qmrtool: cannot %s %s%s\n", verb, file, why.c_str());
}

inline int ConvertCommand(const char *in, const char *out)
{
    const int32_t format = WritableFormatOfName(out);
    if (format < 0 || (format == kEpubTarget && !EpubExporter())) {
        std::fprintf(stderr, "qmrtool: no writable format for %s\n", out);
        return 2;
    }
    RegisterRtfWriter();
    RegisterPlainTextWriter();
    RegisterHtmlWriter();
    HeadlessDocumentServices services; // the list texts written are the program's labels
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    // Loaded as a window or the batch conversion loads it: a text cut short gains its final
    // paragraph mark, without which a DOC file would hold no text at all.
    doc->SetStateFlag(sfCompleteLastPar, true);
    TDocOpeningOptions opening;
    opening.FileName = platform::Utf8ToWide(in);
    opening.Format = dfDetect;
    if (const FileResult loaded = LoadDocument(*doc, opening); !loaded) {
        PrintFileFailure("load", in, loaded);
        return 1;
    }
    if (format == dfEncrypted && !FileStateOf(*doc).HasPassword &&
        !GetFileCommandHost().AskPasswordForSaving(*doc)) {
        std::fprintf(stderr, "qmrtool: no password on standard input for %s\n", out);
        return 2;
    }
    if (format == kEpubTarget) {
        WideString title = doc->Properties.Title;
        if (title.empty())
            title = platform::Utf8ToWide(std::filesystem::path(in).stem().string());
        if (!EpubExporter()(*doc, platform::Utf8ToWide(out), title, doc->Properties.Author)) {
            std::fprintf(stderr, "qmrtool: cannot write %s\n", out);
            return 1;
        }
        return 0;
    }
    if (format == kWebPageTarget) {
        const FileResult saved = WriteWebPage(*doc, platform::Utf8ToWide(out), TSaveAsWebOptions());
        if (!saved)
            PrintFileFailure("write", out, saved);
        return saved ? 0 : 1;
    }
    TDocSavingOptions saving;
    saving.Format = format;
    saving.TextEncoding = doc->TextEncoding(); // a text file keeps its encoding and line ends
    saving.LineEndStyle = doc->LineEnds();
    saving.FileName = platform::Utf8ToWide(out);
    saving.Range = MainTextRange(*doc);
    saving.Flags = SaveFlagCopy;
    if (const FileResult saved = SaveDocument(*doc, saving); !saved) {
        PrintFileFailure("write", out, saved);
        return 1;
    }
    return 0;
}
