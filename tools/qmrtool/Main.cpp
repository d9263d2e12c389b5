// The developers' instrument on the real code: "qmrtool dump [--text] FILE" loads a file
// with the real loading driver and prints the model, or only its text; "convert" and
// "render" are described in their own files.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "foundation/UtilsStartUp.h"
#include "output/EpubWriter.h"
#include "platform/Unicode.h"
#include "support/HeadlessApplication.h"
#include "support/HeadlessDocumentHost.h"
#include "support/HeadlessDocumentServices.h"
#include "tools/qmrtool/ConvertCommand.h"
#include "tools/qmrtool/RenderCommand.h"
#include "tools/qmrtool/StdinPasswordHost.h"
#include "wordformats/WordFormatReaders.h"
#include "wordformats/WordFormatWriters.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: qmrtool dump [--text] FILE | qmrtool convert IN OUT |\n"
               "       qmrtool render DOC PAGE... -o DIR [--zoom Z]\n"
               "the password of an encrypted .cod is read from standard input\n",
               stderr);
    return 2;
}

int Dump(const char *file, bool textOnly)
{
    HeadlessDocumentServices services; // labels are laid out as the program lays them out
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = platform::Utf8ToWide(file);
    options.Format = dfDetect;
    if (const FileResult loaded = LoadDocument(*doc, options); !loaded) {
        PrintFileFailure("load", file, loaded);
        return 1;
    }
    doc->UpdateListLabelsIfStale();
    const AnsiString out = textOnly ? DumpDocumentText(*doc) : DumpDocumentModel(*doc);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

int Run(int argc, char **argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "dump")
        return Dump(argv[2], false);
    if (argc == 4 && std::string_view(argv[1]) == "dump" && std::string_view(argv[2]) == "--text")
        return Dump(argv[3], true);
    if (argc == 4 && std::string_view(argv[1]) == "convert")
        return ConvertCommand(argv[2], argv[3]);
    RenderRequest render;
    if (argc > 2 && std::string_view(argv[1]) == "render" &&
        ParseRenderArguments(argc - 2, argv + 2, render))
        return RenderCommand(render);
    return Usage();
}

} // namespace

int main(int argc, char **argv)
{
    // Messages would wait for a click no one gives; failures come back as the exit code.
    SetMessageBoxQuiet(true);
    // The font registry names the faces documents use; it needs the application's fonts,
    // which need no screen.
    EnsureHeadlessApplication();
    UtilsStartUp();
    InitWordFormatDefaults();
    RegisterWordFormatReaders();
    RegisterWordFormatWriters();
    EpubExporter() = [](TDoc &doc, const WideString &path, const WideString &title,
                        const WideString &author) {
        TEbookInfo info;
        info.Title = title;
        info.Author = author;
        return ExportDocumentAsEpub(doc, path, info).ok();
    };
    int result = 0;
    {
        HeadlessDocumentHost host;
        StdinPasswordHost passwords;
        const ScopedService<FileCommandHost> installed(FileCommandHostSlot(), passwords);
        result = Run(argc, argv);
    }
    UtilsShutDown();
    CloseHeadlessApplication();
    return result;
}
