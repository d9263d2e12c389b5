/*
 * On a start after an update, compares two install stamps and, when the shared one is newer,
 * brings the user's folders up to date. ProcessUpdateLog parses the log into dated sections and
 * copies the listed files of those newer than the user's stamp. The shared hidden folder is copied
 * last, and the stamp file inside it makes the next call return early. Copy errors go into an
 * error code instead of being thrown, so one failed file does not stop the rest.
 */
#include "services/updates/UpdateLog.h"

#include "foundation/text/TextConversions.h"
#include "foundation/text/TextLines.h"
#include "platform/Unicode.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr char kStampFile[] = "install_stamp";
constexpr char kLogFile[] = "Update.log";
constexpr size_t kHeaderLength = 17;
constexpr std::streamsize kMaxLogBytes = 16 << 20;

fs::path PathOf(const WideString &text)
{
    return fs::path(platform::WideToUtf8(text));
}

bool ParseHeader(std::string_view line, double &dateTime)
{
    if (line.size() != kHeaderLength || line[0] != '*')
        return false;
    unsigned char bytes[8];
    if (!std::all_of(line.begin() + 1, line.end(),
                     [](char c) { return std::isxdigit(uint8_t(c)); }))
        return false;
    // Byte i comes from characters 1 + 2i and 2 + 2i: byte 0 from positions 1 and 2, byte 7 from
    // 15 and 16.
    for (size_t i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(HexToInt(line.substr(1 + 2 * i, 2)));
    std::memcpy(&dateTime, bytes, sizeof dateTime); // the bytes in memory order
    return true;
}

// The file's path relative to the folder, or empty when it lies outside.
QString InsideFolder(const QString &folder, const QString &path)
{
    // Cleaning folds ".." away before the prefix test, so /pub/a/../../x becomes /x and is
    // refused. The added slash keeps /pub2/x from passing as part of /pub.
    const QString base = QDir::cleanPath(folder);
    const QString clean = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(clean) || !clean.startsWith(base + u'/'))
        return {};
    const QString relative = clean.mid(base.size() + 1);
    if (relative.isEmpty() || relative == u".." || relative.startsWith(u"../"))
        return {};
    return relative;
}

} // namespace

double ReadInstallStamp(const WideString &folder)
{
    std::ifstream in(PathOf(folder) / kStampFile, std::ios::binary);
    unsigned char bytes[8];
    if (!in.read(reinterpret_cast<char *>(bytes), sizeof bytes))
        return 0;
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value == value ? value : 0; // a NaN stamp counts as none
}

std::vector<TUpdateLogSection> ParseUpdateLog(std::string_view text)
{
    std::vector<TUpdateLogSection> sections;
    for (std::string_view line; TakeTextLine(text, line);) {
        double dateTime = 0;
        if (ParseHeader(line, dateTime)) {
            sections.push_back({dateTime, {}});
            continue;
        }
        if (sections.empty() || line.empty())
            continue;
        TUpdateLogEntry entry;
        // The mark takes two characters, so "a.txt !" gives "a.txt"; a line shorter than three
        // would leave no path and is dropped.
        if (line.back() == '!') {
            if (line.size() < 3)
                continue;
            entry.onlyWhenMissing = true;
            line.remove_suffix(2);
        }
        entry.path = platform::Utf8ToWide(std::string(line));
        sections.back().files.push_back(std::move(entry));
    }
    return sections;
}

bool ProcessUpdateLog(const UpdateLogFolders &folders,
                      const std::function<void()> &registerFileTypes)
{
    const double userStamp = ReadInstallStamp(folders.userAppData);
    // Equal stamps stop here too, and so does a missing hidden stamp, which reads as 0, against a
    // user stamp of 0.
    if (!(ReadInstallStamp(folders.hidden) > userStamp))
        return false;
    if (registerFileTypes)
        registerFileTypes();
    std::string text;
    {
        std::ifstream in(PathOf(folders.common) / kLogFile, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        // A log above 16 << 20 = 16,777,216 bytes counts as empty: no listed file is copied, but
        // the hidden folder still is.
        if (text.size() > size_t(kMaxLogBytes))
            text.clear();
    }
    const QString publicFolder = QString::fromStdU16String(folders.publicData);
    const fs::path userData = PathOf(folders.userData);
    std::error_code error;
    for (const TUpdateLogSection &section : ParseUpdateLog(text)) {
        // The negated comparison also skips a section whose header bytes form a NaN.
        if (!(section.dateTime > userStamp))
            continue;
        for (const TUpdateLogEntry &entry : section.files) {
            const QString relative =
                InsideFolder(publicFolder, QString::fromStdU16String(entry.path));
            if (relative.isEmpty())
                continue;
            const fs::path from = PathOf(entry.path);
            const fs::path to = userData / relative.toStdString();
            if (!fs::is_regular_file(from, error))
                continue;
            if (entry.onlyWhenMissing && fs::exists(to, error))
                continue;
            fs::create_directories(to.parent_path(), error);
            fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
        }
    }
    fs::create_directories(PathOf(folders.userAppData), error);
    // Replaces the user's stamp, so it comes after the listed files: a run interrupted earlier is
    // repeated at the next start.
    fs::copy(PathOf(folders.hidden), PathOf(folders.userAppData),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return true;
}
