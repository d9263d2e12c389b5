/*
 * Passes files, addresses and programs to the desktop through Qt and the session bus, and judges
 * by MIME type whether a file might run. Showing a file tries the file manager's bus interface
 * first and opens the containing folder when that does not work. The other functions stand alone,
 * and each one converts its UTF-8 arguments to QString on entry.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <QDBusConnection>
#include <QDBusMessage>

namespace platform {

namespace {

QString ToQString(const AnsiString &text)
{
    return QString::fromStdString(text);
}

bool ShowThroughFileManager1(const QUrl &file)
{
    static const QString kService = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // File managers are often started by the bus on the first call: call, do not look first.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/FileManager1"),
                                       kService, QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, which is left empty.
    call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
    // An error or five seconds without an answer counts as not shown, so the caller can fall back.
    return bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool OpenUrlOnDesktop(const AnsiString &url)
{
    return QDesktopServices::openUrl(QUrl(ToQString(url), QUrl::StrictMode));
}

bool ShowItemInFileManager(const AnsiString &path)
{
    QFileInfo file(ToQString(path));
    // A missing file cannot be selected, so it goes straight to opening its folder.
    if (file.exists() && ShowThroughFileManager1(QUrl::fromLocalFile(file.absoluteFilePath())))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

bool MightRunAsProgram(const AnsiString &path)
{
    // Scripts of every language derive from application/x-executable in the MIME database.
    static const char *const kRunnable[] = {
        "application/x-executable",  "application/x-sharedlib",
        "application/x-desktop",     "application/x-ms-dos-executable",
        "application/x-msdownload",  "application/x-msi",
        "application/vnd.appimage",  "application/x-java-archive",
        "application/x-ms-shortcut", "application/x-shellscript"};
    QMimeType type = QMimeDatabase().mimeTypeForFile(ToQString(path));
    // inherits also matches types derived from a listed one, so a subtype needs no entry of its
    // own.
    for (const char *name : kRunnable)
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    return false;
}

bool MoveToTrash(const AnsiString &path)
{
    // The trash folder must exist beforehand: without it this Qt version moves the file to a
    // "files" folder under the current folder and reports success.
    QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (home.isEmpty() || !QDir().mkpath(home + QStringLiteral("/Trash")))
        return false;
    QString source = ToQString(path);
    QString inTrash;
    if (!QFile::moveToTrash(source, &inTrash))
        return false;
    // Only an absolute trash path counts as success; a relative one means the misplaced move
    // described above, which the rename tries to undo before failure is reported.
    if (QFileInfo(inTrash).isAbsolute())
        return true;
    QFile::rename(inTrash, source);
    return false;
}

bool StartDetachedProgram(const AnsiString &program, const std::vector<AnsiString> &arguments,
                          const AnsiString &workingFolder)
{
    QStringList list;
    for (const AnsiString &argument : arguments)
        list << ToQString(argument);
    return QProcess::startDetached(ToQString(program), list, ToQString(workingFolder));
}

} // namespace platform
