// The developers' instrument on the real code: "qmrtool dump [--text|--structure] FILE"
// loads a file with the real loading driver and prints the model, only its text, or one
// line of its table, row, cell, note, picture and page counts after the file name;
// "convert" and "render" are described in their own files.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "files/DocumentStructure.h"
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
    std::fputs("usage: qmrtool dump [--text|--structure] FILE | qmrtool convert IN OUT |\n"
               "       qmrtool render DOC PAGE... -o DIR [--zoom Z]\n"
               "the password of an encrypted .cod is read from standard input\n",
               stderr);
    return 2;
}

enum class DumpKind
{
    Model,
    Text,
    Structure,
};

AnsiString DumpOf(TDoc &doc, DumpKind kind, const char *file)
{
    switch (kind) {
    case DumpKind::Text:
        return DumpDocumentText(doc);
    case DumpKind::Structure:
        return AnsiString(file) + "\t" +
               DocumentStructureLine(CountDocumentStructureWithPages(doc)) + "\n";
    default:
        return DumpDocumentModel(doc);
    }
}

int Dump(const char *file, DumpKind kind)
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
    const AnsiString out = DumpOf(*doc, kind, file);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

int Run(int argc, char **argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "dump")
        return Dump(argv[2], DumpKind::Model);
    if (argc == 4 && std::string_view(argv[1]) == "dump" && std::string_view(argv[2]) == "--text")
        return Dump(argv[3], DumpKind::Text);
    if (argc == 4 && std::string_view(argv[1]) == "dump" &&
        std::string_view(argv[2]) == "--structure")
        return Dump(argv[3], DumpKind::Structure);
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
