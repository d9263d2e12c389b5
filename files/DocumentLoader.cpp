#include "files/DocumentLoader.h"

#include "document/TInlineCode.h"
#include "files/FormatDetection.h"
#include "files/LoadStateFlags.h"
#include "files/PostLoadNormalization.h"
#include "files/ReaderToolkit.h"
#include "files/TLoadContext.h"
#include "files/rtf/RtfReader.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"

#include <array>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AnsiString FillArgs(std::string_view format, std::initializer_list<std::string_view> args)
{
    AnsiString text;
    auto arg = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%s") == 0 && arg != args.end()) {
            text += *arg++;
            ++i;
        } else
            text += format[i];
    }
    return text;
}

// Opens the named file, offering Retry while it cannot be opened.
bool LoaderOpenFile(TLoadContext &context)
{
    const AnsiString path = platform::WideToUtf8(context.Options.FileName);
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info
        {
        };
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            context.FileHandle = fd;
            context.FileSize = info.st_size;
            context.OpenedFileName = context.Options.FileName;
            return true;
        }
        if (fd >= 0)
            ::close(fd);
        if (ShowMessageBoxFmtW("Cannot open file \"%s\".", context.Options.FileName, mtError,
                               mbSetCancelRetry) != mrRetry)
            return false;
    }
}

bool FillFromFile(TLoadContext &context)
{
    if (!LoaderOpenFile(context))
        return false;
    context.ReadBuffer = AcquireScratchMemory();
    context.ReadBuffer->EnsureSize(4);
    context.ReadPos = context.End = context.ReadBuffer->Data();
    context.PlainFill = true;
    try {
        LoaderFillBuffer(context);
    } catch (const LoaderReadError &) {
        return false;
    }
    context.PlainFill = false;
    return true;
}

// The block is copied behind the same zero word that ends a file's buffer, so readers
// scan memory and files alike and never run past the block.
void FillFromMemory(TLoadContext &context)
{
    const int32_t length = context.Options.Buffer ? std::max(context.Options.BufferLength, 0) : 0;
    context.ReadBuffer = AcquireScratchMemory();
    context.ReadBuffer->EnsureSize(length + 4);
    uint8_t *data = context.ReadBuffer->Data();
    if (length > 0)
        std::memcpy(data, context.Options.Buffer, length);
    std::memset(data + length, 0, 4);
    context.ReadPos = data;
    context.End = context.RefillMark = data + length;
    context.SourceExhausted = true;
}

// The format to read a file as; -1 when it was refused.
int32_t TakeFileFormat(TLoadContext &context)
{
    const int32_t given = context.Options.Format;
    if (given == HtmlLoadMode)
        return given;
    if (given >= dfDetect || given < 0)
        return DetectFormat(context);
    if (DetectFormatIs(given, context))
        return given;
    if (context.Doc.StateFlag(sfAskNoQuestions))
        return -1;
    const AnsiString text = FillArgs(
        "File \"%s\" is not a valid file in format \"%s\". Attempt to detect real format of "
        "the file?",
        {platform::WideToUtf8(context.Options.FileName), DocFormatName(given)});
    if (ShowMessageBox(text, mtWarning, mbSetYesNo) == mrYes)
        return DetectFormat(context);
    return -1;
}

// Formats whose readers are not part of the program yet are refused as unreadable.
bool RunReader(TLoadContext &context, int32_t format)
{
    try {
        return format == dfRtf ? ReadRtf(context) : false;
    } catch (const std::exception &) {
        return false;
    }
}

// An empty last paragraph joins the one before it, and the text gets its final mark.
void CompleteLastParagraph(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    TPar *par = context.Par;
    const int32_t index = par->GetIndex();
    if (par->Length() == 0 && doc.MainCount() > 1 && index > 0) {
        TPar &previous = *doc.ParagraphAt(index - 1);
        if (previous.LastChar() != SectionBreakChar) {
            previous.MutableText().AppendMemory(par->Text());
            doc.RemoveParagraph(index);
            par = context.Par = &previous;
        }
    }
    context.Options.ParagraphsRead = doc.MainCount();
    const char16_t last = par->LastChar();
    if (last == scParMark || last == RowEndChar ||
        (last == CellEndChar && doc.StateFlag(sfMayEndInCell)))
        return;
    if (doc.StateFlag(sfCompleteLastPar)) {
        LoaderAppendSpecialChar(scParMark, context);
        par->Attrs().InTable = 0;
    } else if (last != SectionBreakChar)
        --context.Options.ParagraphsRead;
}

bool LoadContent(TLoadContext &context)
{
    TDocOpeningOptions &options = context.Options;
    int32_t format = options.Format;
    if (context.IsMemorySource())
        FillFromMemory(context);
    else {
        if (!FillFromFile(context))
            return false;
        format = TakeFileFormat(context);
    }
    options.Format = format;
    if (format < 0)
        return false;
    context.Doc.SetFormat(format);
    context.Par = context.Doc.ParagraphAt(0);
    context.ReaderRan = true;
    context.Result = RunReader(context, format);
    if (!context.Result)
        return false;
    if (!context.IsMemorySource())
        context.Doc.SetPath(options.FileName);
    CompleteLastParagraph(context);
    RunPostLoadSteps(context);
    return true;
}

} // namespace

std::string_view DocFormatName(int32_t format)
{
    static constexpr std::array<std::string_view, 7> names = {
        "Rich Text Format",   "MS Word DOC",   "MS Word DOCX", "OpenDocument ODF",
        "Encrypted Document", "Windows Write", "Plain Text"};
    return format >= 0 && format < 7 ? names[format] : std::string_view();
}

bool LoadDocument(TDoc &doc, TDocOpeningOptions &options)
{
    doc.SetStateFlag(sfLoading, true);
    TLoadContext context(doc, options);
    context.DefaultCharAttrs = DefaultCharAttrs();
    context.DefaultParAttrs = DefaultParAttrs();
    const bool result = LoadContent(context);
    if (context.FileHandle >= 0)
        ::close(context.FileHandle);
    if (!result && context.ReaderRan && !context.IsMemorySource() && !context.LoadCancelled)
        ShowErrorMessageFmtW("Error opening document \"%s\".", options.FileName);
    if (context.ReadBuffer)
        ReleaseScratchMemory(std::move(context.ReadBuffer));
    doc.SetStateFlag(sfLoading, false);
    return result;
}
