#include "files/DocumentLoader.h"

#include "document/TInlineCode.h"
#include "files/FileFailures.h"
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
#include <cerrno>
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

// A file that the user may read but not write (its mode, or a read-only disk) opens as a
// read-only document: Save then offers another name instead of failing.
bool WritingRefused(const AnsiString &path)
{
    if (::access(path.c_str(), W_OK) == 0)
        return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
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
            if (WritingRefused(path))
                context.Doc.SetStateFlag(sfReadOnly, true);
            return true;
        }
        if (fd >= 0)
            ::close(fd);
        if (ShowMessageBoxFmtW("Cannot open file \"%s\".", context.Options.FileName, mtError,
                               mbSetCancelRetry) != mrRetry)
            return false;
    }
}

// False when the file was not opened (the user cancelled) or its first read failed.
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

using TReaderProc = bool (*)(TLoadContext &context);

// The reader of a format; nullptr for the formats whose readers are not part of the
// program yet.
TReaderProc ReaderFor(int32_t format)
{
    return format == dfRtf ? ReadRtf : nullptr;
}

bool RunReader(TLoadContext &context, TReaderProc reader)
{
    try {
        return reader(context);
    } catch (const std::exception &) {
        return false;
    }
}

WideString FormatNameForMessages(int32_t format)
{
    return platform::Utf8ToWide(
        std::string(format == HtmlLoadMode ? std::string_view("HTML") : DocFormatName(format)));
}

UserMessage ReadError(const TLoadContext &context)
{
    return {kTextErrorReadingFile, {context.Options.FileName}};
}

// Why a file that no reader could take cannot be opened.
UserMessage Unreadable(const TLoadContext &context, int32_t format)
{
    const WideString &file = context.Options.FileName;
    if (context.FileSize == 0)
        return {kTextEmptyFile, {file}};
    return {kTextCannotReadFormat, {file, FormatNameForMessages(format)}};
}

// Why a reader that ran did not fill the document; none when the user cancelled.
std::optional<UserMessage> ReaderFailure(const TLoadContext &context)
{
    if (context.ReadFailed)
        return ReadError(context);
    if (context.LoadCancelled)
        return std::nullopt;
    return UserMessage{kTextDamagedFile, {context.Options.FileName}};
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

TLoadResult LoadContent(TLoadContext &context)
{
    TDocOpeningOptions &options = context.Options;
    int32_t format = options.Format;
    if (context.IsMemorySource())
        FillFromMemory(context);
    else {
        if (!FillFromFile(context)) {
            if (context.ReadFailed)
                return {false, ReadError(context)};
            return {};
        }
        format = TakeFileFormat(context);
    }
    options.Format = format;
    if (format < 0)
        return {};
    const TReaderProc reader = ReaderFor(format);
    if (reader == nullptr)
        return {false, Unreadable(context, format)};
    context.Doc.SetFormat(format);
    context.Par = context.Doc.ParagraphAt(0);
    context.Result = RunReader(context, reader);
    if (!context.Result)
        return {false, ReaderFailure(context)};
    if (!context.IsMemorySource())
        context.Doc.SetPath(options.FileName);
    CompleteLastParagraph(context);
    RunPostLoadSteps(context);
    return {true, std::nullopt};
}

} // namespace

std::string_view DocFormatName(int32_t format)
{
    static constexpr std::array<std::string_view, 7> names = {
        "Rich Text Format",   "MS Word DOC",   "MS Word DOCX", "OpenDocument ODF",
        "Encrypted Document", "Windows Write", "Plain Text"};
    return format >= 0 && format < 7 ? names[format] : std::string_view();
}

TLoadResult LoadDocument(TDoc &doc, TDocOpeningOptions &options)
{
    doc.SetStateFlag(sfLoading, true);
    TLoadContext context(doc, options);
    context.DefaultCharAttrs = DefaultCharAttrs();
    context.DefaultParAttrs = DefaultParAttrs();
    TLoadResult result = LoadContent(context);
    // A memory block is the program's own content: the caller knows what it was.
    if (context.IsMemorySource())
        result.Failure.reset();
    if (context.FileHandle >= 0)
        ::close(context.FileHandle);
    if (context.ReadBuffer)
        ReleaseScratchMemory(std::move(context.ReadBuffer));
    doc.SetStateFlag(sfLoading, false);
    return result;
}
