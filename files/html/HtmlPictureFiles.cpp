/*
 * Writes picture files into the output folder and gives the src text that refers to them. Copying
 * reads the source and goes through the same write routine as bytes made in memory, so folder
 * creation and error handling are shared. Any failure leaves by a WriterFailure that names the
 * path.
 */
#include "files/html/HtmlPictureFiles.h"

#include "files/WriterFailure.h"
#include "files/html/HtmlWriterCss.h"
#include "foundation/FolderPaths.h"
#include "platform/Unicode.h"

#include <QFile>
#include <QString>

namespace {

void Fail(const WideString &path)
{
    throw WriterFailure("cannot write " + platform::WideToUtf8(path));
}

} // namespace

void WriteHtmlPictureBytes(THtmlWriteState &state, const WideString &name, std::string_view bytes)
{
    const WideString path = state.OutputFolder + name;
    if (!ForceFolders(ExtractFilePath(path)))
        Fail(path);
    QFile file(QString::fromStdU16String(path));
    // A write that stores fewer bytes than asked, as on a full disk, counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        Fail(path);
}

void CopyHtmlPictureFile(THtmlWriteState &state, const WideString &source, const WideString &name)
{
    QFile file(QString::fromStdU16String(source));
    if (!file.open(QIODevice::ReadOnly))
        Fail(source);
    // The whole picture is held in memory before the target is opened.
    const QByteArray bytes = file.readAll();
    WriteHtmlPictureBytes(state, name,
                          std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

WideString HtmlPictureSource(const THtmlWriteState &state, const WideString &name)
{
    return state.Export.ClipboardMode ? u"file://" + state.OutputFolder + name : name;
}
