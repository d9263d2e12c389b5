/*
 * Plans, runs, registers and undoes a copy of the program. The list builders pair sources with
 * targets, TInstallCopy works through the pairs on its own thread and asks about failures through
 * status_, and RegisterFileTypes adds the desktop and MIME files. What was made is noted in log
 * lines with two fixed prefixes. Uninstall reads such lines back from the log in the install
 * folder, so both sides must keep the same prefixes.
 */
#include "services/updates/Installer.h"

#include "embedded/UITextIds.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr char kErrorWritingFile[] = "Error writing file \"%s\".";
constexpr char kProductName[] = "Quillmar Word Processor";
constexpr char kDescription[] =
    "Compact, fast-loading, but still powerful and efficient word processor";
constexpr char kProgramFolderName[] = "Quillmar";

AnsiString WithSlash(AnsiString folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Replaces the first "%s" only and does not look at the inserted text again, so percent signs in a
// path do no harm.
AnsiString Fill(const char *format, const AnsiString &arg)
{
    AnsiString text = format;
    const size_t at = text.find("%s");
    return at == AnsiString::npos ? text : text.replace(at, 2, arg);
}

// True for a path strictly below the folder. The added slash keeps "/opt/Quillmar2/a" out of
// "/opt/Quillmar", and the length test excludes the folder itself. The text alone is normalized
// and compared, so "/opt/Quillmar/../a" counts as "/opt/a" and neither path need exist.
bool IsInside(const AnsiString &path, const AnsiString &folder)
{
    if (folder.empty())
        return false;
    const QString clean = QString::fromStdString(fs::path(path).lexically_normal().string());
    const QString base =
        QString::fromStdString(fs::path(WithSlash(folder)).lexically_normal().string());
    return clean.startsWith(base) && clean.size() > base.size() && !clean.contains(u"/../");
}

Status WriteWhole(const AnsiString &path, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    platform::AtomicFileWriter writer(path);
    Status status = writer.Open();
    if (status)
        status = writer.Write(bytes.data(), bytes.size());
    // Commits only when both the opening and the whole write succeeded; otherwise the first
    // failure is returned.
    return status ? writer.Commit() : status;
}

// The integration files an installed copy writes, which the uninstaller may remove.
std::vector<AnsiString> IntegrationFiles(const TInstallPaths &paths)
{
    // The order is fixed: RegisterFileTypes matches contents to it by index, with the icon at 3,
    // and Uninstall looks for the MIME package at 2.
    return {paths.applications + kDesktopEntryName, paths.desktop + kDesktopEntryName,
            paths.dataHome + "mime/packages/" + kMimePackageName,
            paths.dataHome + "icons/hicolor/256x256/apps/" + kIconName};
}

} // namespace

// Both vectors grow together, so one index names a pair. An empty source marks a folder to make
// rather than a file to copy.
void TCopyList::Add(AnsiString source, AnsiString target)
{
    sources.push_back(std::move(source));
    targets.push_back(std::move(target));
}

size_t TCopyList::FileCount() const
{
    return size_t(std::count_if(sources.begin(), sources.end(),
                                [](const AnsiString &s) { return !s.empty(); }));
}

// Names are appended straight to target, so it must end in a slash. The skip lists apply to the
// top level only: with "Temp" listed, "Temp" is left out but "Letters/Temp" is copied.
void AddFolderTree(TCopyList &list, const AnsiString &folder, const AnsiString &target,
                   const std::vector<AnsiString> &skipFolders,
                   const std::vector<AnsiString> &skipFiles)
{
    std::error_code error;
    const fs::path base(folder);
    std::vector<fs::directory_entry> entries;
    // A folder that is missing or cannot be read adds nothing, and an error on the way ends the
    // walk, in both cases without a report.
    for (auto it = fs::recursive_directory_iterator(base, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(base);
        const AnsiString first = relative.begin()->string();
        const bool topLevel = std::distance(relative.begin(), relative.end()) == 1;
        if (it->is_directory(error)) {
            if (topLevel &&
                std::find(skipFolders.begin(), skipFolders.end(), first) != skipFolders.end()) {
                // Skipping the entry alone would still visit everything inside the folder.
                it.disable_recursion_pending();
                continue;
            }
            // is_directory also says yes to a link that leads to a folder; such a link is neither
            // listed nor entered.
            if (!it->is_symlink(error))
                list.Add({}, WithSlash(target + relative.string()));
            else
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error))
            continue;
        if (topLevel && std::find(skipFiles.begin(), skipFiles.end(), first) != skipFiles.end())
            continue;
        list.Add(it->path().string(), target + relative.string());
    }
}

TCopyList PortableCopyList(const TInstallPaths &paths, const AnsiString &destination)
{
    const AnsiString to = WithSlash(destination);
    TCopyList list;
    // The trailing slash matters, since Run() makes the parent path of a folder target: "/a/b/"
    // gives "/a/b", while "/a/b" would give just "/a".
    list.Add({}, to);
    list.Add(paths.executable, to + fs::path(paths.executable).filename().string());
    AddFolderTree(list, paths.userDataFolder, to, {"Temp"});
    if (!paths.qmrDat.empty())
        list.Add(paths.qmrDat, to + "qmr.dat");
    // Listed after the folder tree, so it overwrites a file of that name that came with the tree.
    list.Add(paths.settingsFile, to + "Quillmar.ini");
    return list;
}

// Splits a portable folder in three: the executable goes to destination, qmr.dat to the
// application data folder and the rest to the data folder. portableFolder must end in a slash,
// because the file name is appended to it directly.
TCopyList InstalledCopyList(const TInstallPaths &paths, const AnsiString &portableFolder,
                            const AnsiString &destination)
{
    const AnsiString to = WithSlash(destination);
    const AnsiString executableName = fs::path(paths.executable).filename().string();
    TCopyList list;
    list.Add({}, to);
    list.Add(paths.executable, to + executableName);
    list.Add({}, WithSlash(paths.targetDataFolder));
    // The executable and qmr.dat have entries of their own; the settings file and the install log
    // are not carried over.
    AddFolderTree(list, portableFolder, WithSlash(paths.targetDataFolder), {"Temp"},
                  {executableName, "qmr.dat", "Quillmar.ini", kInstallLogName});
    list.Add({}, WithSlash(paths.targetAppData));
    // Listed without checking that it exists; Run() passes over a source that is not there.
    list.Add(portableFolder + "qmr.dat", WithSlash(paths.targetAppData) + "qmr.dat");
    return list;
}

// Turns typed text into an absolute folder with a closing slash. With the mount point
// "/media/usb", "Apps" gives "/media/usb/Apps/", and empty text gives "/media/usb/Quillmar/",
// because the files must not land loose in the root of a drive or in the install prefix.
AnsiString DestinationPath(const AnsiString &text, const AnsiString &mountPoint,
                           const AnsiString &installPrefix)
{
    QString trimmed = QString::fromStdString(text).trimmed();
    AnsiString path = trimmed.toStdString();
    if (path.empty() || path.front() != '/')
        path = WithSlash(mountPoint.empty() ? AnsiString("/") : mountPoint) + path;
    AnsiString clean = fs::path(path).lexically_normal().string();
    // Closing slashes go so that the comparisons below match, but a lone "/" is kept.
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    const AnsiString mount = mountPoint.empty() ? AnsiString("/") : mountPoint;
    if (clean == mount || clean == "/" || (!installPrefix.empty() && clean == installPrefix))
        clean = WithSlash(clean) + kProgramFolderName;
    return WithSlash(clean);
}

bool InsideInstallPrefix(const AnsiString &destination, const AnsiString &installPrefix)
{
    // The prefix itself is compared separately, because IsInside is false for the folder it is
    // given.
    return !installPrefix.empty() && (WithSlash(destination) == WithSlash(installPrefix) ||
                                      IsInside(destination, installPrefix));
}

TInstallCopy::~TInstallCopy()
{
    // The worker sees this state at its next check and stops. The join must follow, since
    // destroying a thread that is still joinable ends the program.
    if (Running())
        status_.SetState(dtsFinished); // also ends a question's wait
    Wait();
}

void TInstallCopy::Start(TCopyList list)
{
    // Everything is reset before the thread starts, as the worker uses these members at once. An
    // earlier run must have been joined with Wait() first: replacing a joinable thread would end
    // the program.
    list_ = std::move(list);
    copied_ = 0;
    done_ = false;
    log_.clear();
    status_.SetState(dtsDownloading);
    worker_ = std::make_unique<std::thread>([this] { Run(); });
}

void TInstallCopy::Wait()
{
    if (worker_ && worker_->joinable())
        worker_->join();
}

std::vector<AnsiString> TInstallCopy::LogLines() const
{
    // The worker appends to log_ without a lock, so the lines are handed out only once done_ says
    // that it adds no more.
    return done_ ? log_ : std::vector<AnsiString>{};
}

void TInstallCopy::Run()
{
    std::error_code error;
    for (size_t i = 0; i < list_.targets.size(); ++i) {
        const AnsiString &source = list_.sources[i];
        const AnsiString &target = list_.targets[i];
        if (source.empty()) {
            const fs::path folder = fs::path(target).parent_path();
            // Logged only when the folder was really made, so that uninstalling does not take away
            // one that was there before.
            if (!fs::exists(folder, error) && fs::create_directories(folder, error))
                log_.push_back(kLogMadeDir + folder.string());
        } else {
            for (;;) {
                fs::create_directories(fs::path(target).parent_path(), error);
                // Must be asked before the copy. A file that was merely overwritten is not logged
                // here, and these lines are what Uninstall goes by.
                const bool existed = fs::exists(target, error);
                error.clear();
                fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
                if (!error) {
                    if (!existed)
                        log_.push_back(kLogFileCopy + target);
                    break;
                }
                // A source that does not exist is no write error and is passed over without a
                // question.
                if (!fs::exists(source))
                    break;
                const int32_t answer =
                    status_.Ask(Fill(kErrorWritingFile, target), mtError,
                                ButtonBit(mbAbort) | ButtonBit(mbRetry) | ButtonBit(mbIgnore));
                // Closing the question with Cancel counts as Abort. Files already copied stay in
                // place.
                if (answer == mrAbort || answer == mrCancel) {
                    status_.SetState(dtsFailed);
                    done_ = true;
                    return;
                }
                status_.SetState(dtsDownloading);
                if (answer == mrIgnore)
                    break;
            }
            // Also counts files that were ignored or missing, so a run to the end reaches the
            // list's FileCount().
            ++copied_;
        }
        // A stop requested from outside (3 or 4) ends the copy as aborted.
        const uint8_t state = status_.WaitWhilePaused();
        if (state == dtsFinished || state == dtsFailed) {
            status_.SetState(dtsFailed);
            done_ = true;
            return;
        }
    }
    status_.SetState(dtsFinished);
    done_ = true;
}

AnsiString DesktopEntryText(const AnsiString &executable, const AnsiString &workingFolder)
{
    // A desktop entry's Exec quoting: the path in double quotes, with
    // '"', '`', '$' and '\' escaped.
    AnsiString quoted = "\"";
    for (char c : executable) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // The value form escapes a backslash once more.
    AnsiString exec;
    // For /opt/a$b the first pass gives "/opt/a\$b" and this one "/opt/a\\$b".
    for (char c : quoted) {
        if (c == '\\')
            exec += '\\';
        exec += c;
    }
    AnsiString path;
    // A line break would end the Path entry and start a new line in the file, so it becomes a
    // space.
    for (char c : workingFolder)
        path += (c == '\n' || c == '\r') ? ' ' : c;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.4\n"
           "Name=" +
           AnsiString(kProductName) + "\nComment=" + kDescription + "\nExec=" + exec +
           " %F\nPath=" + path +
           "\nIcon=quillmar\nTerminal=false\nCategories=Office;WordProcessor;\n"
           "MimeType=application/rtf;text/rtf;application/msword;"
           "application/vnd.openxmlformats-officedocument.wordprocessingml.document;"
           "text/plain;application/x-mswrite;application/x-quillmar-encrypted;"
           "application/x-quillmar-project;\n"
           "Actions=Print;Uninstall;\n\n"
           "[Desktop Action Print]\nName=Print\nExec=" +
           exec + " -p %F\n\n[Desktop Action Uninstall]\nName=Uninstall\nExec=" + exec + " -ui\n";
}

// The two type names must stay the same as in the MimeType line of DesktopEntryText, or the
// program is no longer tied to these files.
AnsiString MimePackageText()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-quillmar-encrypted\">\n"
           "    <comment>Quillmar Encrypted Document</comment>\n"
           "    <glob pattern=\"*.cod\"/>\n"
           "  </mime-type>\n"
           "  <mime-type type=\"application/x-quillmar-project\">\n"
           "    <comment>Quillmar Document Project</comment>\n"
           "    <glob pattern=\"*.qdpr\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// Both tools are optional: one that is not installed is skipped, and its exit code is ignored.
// Each call waits until the tool has ended.
void RunDesktopDatabaseUpdaters(const TInstallPaths &paths)
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!mime.isEmpty())
        QProcess::execute(mime, {QString::fromStdString(paths.dataHome + "mime")});
    const QString desktop =
        QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktop.isEmpty())
        QProcess::execute(desktop, {QString::fromStdString(paths.applications)});
}

Status RegisterFileTypes(const TInstallPaths &paths, const AnsiString &executable,
                         const AnsiString &installFolder, std::string_view iconPng,
                         std::vector<AnsiString> &log)
{
    const AnsiString entry = DesktopEntryText(executable, installFolder);
    const std::vector<AnsiString> files = IntegrationFiles(paths);
    const std::string_view contents[] = {entry, entry, MimePackageText(), iconPng};
    const AnsiString mime = MimePackageText();
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].empty() || (i == 3 && iconPng.empty()))
            continue;
        const std::string_view bytes = i == 2 ? std::string_view(mime) : contents[i];
        const Status written = WriteWhole(files[i], bytes);
        // Stops at the first failure; the files written before it stay and are already in the log.
        if (!written)
            return written;
        // Registering again rewrites the files but does not log them twice.
        if (std::find(log.begin(), log.end(), kLogFileCopy + files[i]) == log.end())
            log.push_back(kLogFileCopy + files[i]);
    }
    std::error_code error;
    // A desktop launcher must be marked trusted-executable to start from the desktop.
    fs::permissions(paths.desktop + kDesktopEntryName, fs::perms::owner_exec, fs::perm_options::add,
                    error);
    RunDesktopDatabaseUpdaters(paths);
    return Status::Ok();
}

Status Uninstall(const AnsiString &installFolder, const TInstallPaths &paths,
                 UninstallResult &result)
{
    const AnsiString logPath = WithSlash(installFolder) + kInstallLogName;
    std::ifstream in(logPath, std::ios::binary);
    // Without the log nothing is removed, as there is no other record of what was installed.
    if (!in)
        return Status::Fail(kTextCannotOpenInstallLogFileUnable, {platform::Utf8ToWide(logPath)});
    std::vector<AnsiString> lines;
    for (AnsiString line; std::getline(in, line) && lines.size() < 1000000;) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    in.close();
    const std::vector<AnsiString> integration = IntegrationFiles(paths);
    std::error_code error;
    bool mimeRemoved = false;
    // Goes backwards because a folder is logged before the files put into it: the files must be
    // gone before the folder can be found empty.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const AnsiString &line = *it;
        if (line.rfind(kLogFileCopy, 0) == 0) {
            const AnsiString path = line.substr(sizeof kLogFileCopy - 1);
            // A logged path is deleted only if it lies in the install folder or is exactly one of
            // the integration files; any other line is handed back in result.skipped.
            const bool ours =
                IsInside(path, installFolder) ||
                std::find(integration.begin(), integration.end(), path) != integration.end();
            if (!ours) {
                result.skipped.push_back(line);
                continue;
            }
            if (fs::remove(path, error))
                result.removed.push_back(path);
            // Set even when the file was already gone, so the databases are still brought up to
            // date.
            mimeRemoved = mimeRemoved || path == integration[2];
        } else if (line.rfind(kLogMadeDir, 0) == 0) {
            const AnsiString path = line.substr(sizeof kLogMadeDir - 1);
            // IsInside refuses the install folder itself, so it is let through here: the parent
            // path of "/opt/Quillmar/" is "/opt/Quillmar", just as the log has it.
            if (!IsInside(path, installFolder) &&
                fs::path(path).lexically_normal() !=
                    fs::path(WithSlash(installFolder)).lexically_normal().parent_path()) {
                result.skipped.push_back(line);
                continue;
            }
            // A folder that still holds something, such as the user's own files, stays.
            if (fs::is_directory(path, error) && fs::is_empty(path, error) &&
                fs::remove(path, error))
                result.removed.push_back(path);
        } else if (!line.empty()) {
            result.skipped.push_back(line);
        }
    }
    fs::remove(logPath, error);
    // The folder itself goes when the log was all that was left in it.
    if (fs::is_directory(installFolder, error) && fs::is_empty(installFolder, error))
        fs::remove(installFolder, error);
    // Run once, after all the removals, so that the databases are rebuilt without the deleted
    // files.
    if (mimeRemoved)
        RunDesktopDatabaseUpdaters(paths);
    return Status::Ok();
}
