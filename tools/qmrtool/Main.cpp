// The developers' instrument on the real code: "qmrtool dump [--text] FILE" loads a file
// with the real loading driver and prints the model, or only its text.
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "platform/Unicode.h"
#include "tools/qmrtool/ConvertCommand.h"
#include "tools/qmrtool/ToolDocumentHost.h"

#include <cstdio>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: qmrtool dump [--text] FILE | qmrtool convert IN OUT\n", stderr);
    return 2;
}

int Dump(const char *file, bool textOnly)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = platform::Utf8ToWide(file);
    options.Format = dfDetect;
    if (!LoadDocument(*doc, options)) {
        std::fprintf(stderr, "qmrtool: cannot load %s (format %d)\n", file, options.Format);
        return 1;
    }
    const AnsiString out = textOnly ? DumpDocumentText(*doc) : DumpDocumentModel(*doc);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Messages would wait for a click no one gives; failures come back as the exit code.
    SetMessageBoxQuiet(true);
    ToolDocumentHost host;
    if (argc == 3 && std::string_view(argv[1]) == "dump")
        return Dump(argv[2], false);
    if (argc == 4 && std::string_view(argv[1]) == "dump" && std::string_view(argv[2]) == "--text")
        return Dump(argv[3], true);
    if (argc == 4 && std::string_view(argv[1]) == "convert")
        return ConvertCommand(argv[2], argv[3]);
    return Usage();
}
