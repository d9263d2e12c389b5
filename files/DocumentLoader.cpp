#include "files/DocumentLoader.h"

#include "document/TInlineCode.h"
#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "files/FormatDetection.h"
#include "files/LoadStateFlags.h"
#include "files/LoadTooLarge.h"
#include "files/LoadedStories.h"
#include "files/PostLoadNormalization.h"
#include "files/ReaderRegistry.h"
#include "files/ReaderToolkit.h"
#include "files/SafeCopy.h"
#include "files/SaveStateFlags.h"
#include "files/SavingServices.h"
#include "files/TLoadContext.h"
#include "foundation/FolderTrees.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *kLoadingCaption = "Loading document \"%s\" ...";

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

// Refused for lack of rights while the file's mode lets someone write it: a file the
// user made read-only on purpose is not worth a report.
bool WritingDeniedByRights(const AnsiString &path, const struct stat &info)
{
    if (::access(path.c_str(), W_OK) == 0 || (errno != EACCES && errno != EPERM))
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

UserMessage ReadError(const TLoadContext &context)
{
    return {kTextErrorReadingFile, {context.Options.FileName}};
}

bool TryOpenFile(TLoadContext &context, const AnsiString &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info
    {
    };
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        context.FileHandle = fd;
        context.FileSize = info.st_size;
        context.OpenedFileName = context.Options.FileName;
        if (WritingRefused(path)) {
            context.Doc.SetStateFlag(sfReadOnly, true);
            context.Options.WritingDenied = WritingDeniedByRights(path, info);
        }
        return true;
    }
    if (fd >= 0)
        ::close(fd);
    return false;
}

// Opens the named file; while it cannot be opened, the caller may have it tried again.
FileResult LoaderOpenFile(TLoadContext &context, const LoadQuestions &questions)
{
    const AnsiString path = platform::WideToUtf8(context.Options.FileName);
    const UserMessage failure{kTextCannotOpenFile, {context.Options.FileName}};
    while (!TryOpenFile(context, path)) {
        if (!questions.retryOpening)
            return FileResult::Failed(failure);
        if (!questions.retryOpening(failure))
            return FileResult::Cancelled();
    }
    return FileResult::Success();
}

// The caption names the file shortened to the status bar; the meter is the one saving
// shows, through the same program services.
void BeginLoadProgress(TLoadContext &context)
{
    SavingServices &services = GetSavingServices();
    if (services.BatchConversionRunning())
        return;
    WideString caption = platform::Utf8ToWide(kLoadingCaption);
    caption.replace(caption.find(u"%s"), 2,
                    services.ShortenPathForStatusBar(context.Options.FileName));
    services.BeginProgress(caption, platform::ClampToInt32(context.FileSize));
    context.ShowProgress = true;
}

FileResult FillFromFile(TLoadContext &context, const LoadQuestions &questions)
{
    if (FileResult opened = LoaderOpenFile(context, questions); !opened)
        return opened;
    BeginLoadProgress(context);
    context.ReadBuffer = AcquireScratchMemory();
    context.ReadBuffer->EnsureSize(4);
    context.ReadPos = context.End = context.ReadBuffer->Data();
    context.PlainFill = true;
    try {
        LoaderFillBuffer(context);
    } catch (const LoaderReadError &) {
        return FileResult::Failed(ReadError(context));
    }
    context.PlainFill = false;
    return FileResult::Success();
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
int32_t TakeFileFormat(TLoadContext &context, const LoadQuestions &questions)
{
    const int32_t given = context.Options.Format;
    if (given == kHtmlLoadMode)
        return given;
    if (given >= dfDetect || given < 0)
        return DetectFormat(context);
    if (DetectFormatIs(given, context))
        return given;
    if (context.Doc.StateFlag(sfAskNoQuestions) || !questions.detectRealFormat)
        return -1;
    const AnsiString text = FillArgs(
        "File \"%s\" is not a valid file in format \"%s\". Attempt to detect real format of "
        "the file?",
        {platform::WideToUtf8(context.Options.FileName), DocFormatName(given)});
    return questions.detectRealFormat(text) ? DetectFormat(context) : -1;
}

// A reader reports what it could not read by throwing ReaderFailure; any other exception
// is a fault of the program and goes on to the caller. A read of the source that failed
// fails the load, whatever the reader made of it. A file past the machine's budgets is
// not called damaged: it may open on a larger machine.
bool RunReader(TLoadContext &context, TReaderProc reader)
{
    try {
        return reader(context) && !context.ReadFailed;
    } catch (const LoadTooLarge &) {
        context.ReaderMessage =
            UserMessage{kTextDocumentCannotBeOpenedBecauseIt, {context.Options.FileName}};
        return false;
    } catch (const ReaderFailure &) {
        return false;
    }
}

WideString FormatNameForMessages(int32_t format)
{
    return platform::Utf8ToWide(
        std::string(format == kHtmlLoadMode ? std::string_view("HTML") : DocFormatName(format)));
}

// Why a file that no reader could take cannot be opened.
UserMessage Unreadable(const TLoadContext &context, int32_t format)
{
    const WideString &file = context.Options.FileName;
    if (context.FileSize == 0)
        return {kTextDocumentCannotBeOpenedBecauseTheFileIsEmpty, {file}};
    return {kTextDocumentCannotBeOpenedBecauseThis, {file, FormatNameForMessages(format)}};
}

// Why a reader that ran did not fill the document; no message when the user cancelled.
FileResult WhyReaderFailed(const TLoadContext &context)
{
    if (context.ReadFailed)
        return FileResult::Failed(ReadError(context));
    if (context.LoadCancelled)
        return FileResult::Cancelled();
    if (context.ReaderMessage)
        return FileResult::Failed(*context.ReaderMessage);
    return FileResult::Failed(
        {kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged, {context.Options.FileName}});
}

// An empty last paragraph joins the one before it, and the text gets its final mark.
void CompleteLastParagraph(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    TPar *par = context.Par;
    const int32_t index = par->GetIndex();
    if (par->Length() == 0 && doc.MainCount() > 1 && index > 0) {
        TPar &previous = *doc.ParagraphAt(index - 1);
        if (previous.LastChar() != kSectionBreakChar) {
            previous.MutableText().AppendMemory(par->Text());
            doc.RemoveParagraph(index);
            par = context.Par = &previous;
        }
    }
    context.Options.ParagraphsRead = doc.MainCount();
    const char16_t last = par->LastChar();
    if (last == scParMark || last == kRowEndChar ||
        (last == kCellEndChar && doc.StateFlag(sfMayEndInCell)))
        return;
    if (doc.StateFlag(sfCompleteLastPar)) {
        LoaderAppendSpecialChar(scParMark, context);
        par->Attrs().InTable = 0;
    } else if (last != kSectionBreakChar)
        --context.Options.ParagraphsRead;
}

// A safe copy reopened after a crash is the document it was made of again: it keeps the
// name the copy recorded, or gets a new untitled one when none was recorded.
void NameLoadedFile(TLoadContext &context)
{
    TDoc &doc = context.Doc;
    if (!doc.StateFlag(sfReopenedSafeCopy))
        doc.SetPath(context.Options.FileName);
    else if (doc.Path().empty())
        doc.SetPath(doc.MakeUntitledFileName());
}

FileResult LoadContent(TLoadContext &context, const LoadQuestions &questions)
{
    TDocOpeningOptions &options = context.Options;
    int32_t format = options.Format;
    if (context.IsMemorySource()) {
        FillFromMemory(context);
        if (format >= dfDetect && format != kHtmlLoadMode)
            format = DetectFormat(context);
    } else {
        if (FileResult filled = FillFromFile(context, questions); !filled)
            return filled;
        format = TakeFileFormat(context, questions);
    }
    options.Format = format;
    if (format < 0)
        return FileResult::Cancelled();
    const TReaderProc reader = RegisteredReader(format);
    if (reader == nullptr)
        return FileResult::Failed(Unreadable(context, format));
    context.Doc.SetFormat(format);
    context.Par = context.Doc.ParagraphAt(0);
    context.Result = RunReader(context, reader);
    if (!context.Result)
        return WhyReaderFailed(context);
    if (!context.IsMemorySource())
        NameLoadedFile(context);
    EqualizeDocumentPageSettings(context);
    CompleteLastParagraph(context);
    if (format != dfDoc)
        AppendLoadedStories(context);
    RunPostLoadSteps(context);
    // Last, so that a load that fails never removes the copy with its document; a copy
    // another run took meanwhile is that run's to restore.
    if (!context.IsMemorySource() && context.Doc.StateFlag(sfReopenedSafeCopy) &&
        !AdoptSafeCopy(context.Doc, options.FileName))
        return FileResult::Cancelled();
    return FileResult::Success();
}

// The loading flag, the file and the read buffer are given back however the load ends,
// also when a fault of the program leaves it by an exception.
class LoadingScope
{
public:
    explicit LoadingScope(TLoadContext &context) : context_(context)
    {
        context_.Doc.SetStateFlag(sfLoading, true);
    }
    ~LoadingScope()
    {
        context_.Package.reset();
        if (!context_.PackageFolder.empty())
            DeleteFolderTree(context_.PackageFolder, false);
        if (context_.FileHandle >= 0)
            ::close(context_.FileHandle);
        if (context_.ReadBuffer)
            ReleaseScratchMemory(std::move(context_.ReadBuffer));
        if (context_.ShowProgress)
            GetSavingServices().EndProgress(false);
        context_.Doc.SetStateFlag(sfLoading, false);
    }
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;

private:
    TLoadContext &context_;
};

} // namespace

std::string_view DocFormatName(int32_t format)
{
    static constexpr std::array<std::string_view, 7> names = {
        "Rich Text Format",   "MS Word DOC",   "MS Word DOCX", "OpenDocument ODF",
        "Encrypted Document", "Windows Write", "Plain Text"};
    return format >= 0 && format < 7 ? names[format] : std::string_view();
}

FileResult LoadDocument(TDoc &doc, TDocOpeningOptions &options, const LoadQuestions &questions)
{
    TLoadContext context(doc, options);
    LoadingScope loading(context);
    context.DefaultCharAttrs = DefaultCharAttrs();
    context.DefaultParAttrs = DefaultParAttrs();
    FileResult result = LoadContent(context, questions);
    // A memory block is the program's own content: the caller knows what it was.
    if (context.IsMemorySource())
        result.Failure.reset();
    return result;
}

std::unique_ptr<TDoc> LoadFileWithoutWindow(const WideString &path, int32_t format,
                                            std::initializer_list<TStateFlag> flags)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    doc->SetStateFlags(flags, true);
    TDocOpeningOptions options;
    options.FileName = path;
    options.Format = format;
    if (!LoadDocument(*doc, options))
        doc.reset();
    return doc;
}
