/*
 * Reads the update information into a TUpdateInfo and keeps the joined lists of news ids.
 * ParseUpdateInfo takes the general keys first, then walks the numbered sections, treating each as
 * a release if it has a version and otherwise as news if it has an id and an address. Expired news
 * ids are removed from the caller's seen and hidden lists on the way.
 */
#include "services/updates/UpdateInfo.h"

#include "foundation/VersionNumber.h"
#include "foundation/settings/TSettingsStorage.h"
#include "foundation/text/TextConversions.h"
#include "platform/Unicode.h"

#include <QLocale>

#include <algorithm>

std::vector<AnsiString> SplitNewsIds(const AnsiString &joined)
{
    std::vector<AnsiString> ids;
    size_t start = 0;
    // Empty parts are skipped: "a||||b" gives "a" and "b". Without a further separator, end is the
    // size and start moves past it, which ends the loop.
    while (start <= joined.size()) {
        size_t end = joined.find("||", start);
        if (end == AnsiString::npos)
            end = joined.size();
        if (end > start)
            ids.push_back(joined.substr(start, end - start));
        start = end + 2;
    }
    return ids;
}

AnsiString JoinNewsIds(const std::vector<AnsiString> &ids)
{
    AnsiString joined;
    for (const AnsiString &id : ids) {
        if (!joined.empty())
            joined += "||";
        joined += id;
    }
    return joined;
}

bool NewsIdListed(const AnsiString &joined, const AnsiString &id)
{
    // Whole ids are compared, because a plain text search would find "12" in "123||4".
    const std::vector<AnsiString> ids = SplitNewsIds(joined);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddNewsId(AnsiString &joined, const AnsiString &id)
{
    if (!id.empty() && !NewsIdListed(joined, id))
        joined = joined.empty() ? id : joined + "||" + id;
}

void RemoveNewsId(AnsiString &joined, const AnsiString &id)
{
    // Splitting and joining again drops every copy of the id and leaves no stray separators.
    std::vector<AnsiString> ids = SplitNewsIds(joined);
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    joined = JoinNewsIds(ids);
}

QDate ReleaseDate(int32_t yyyymmdd)
{
    if (yyyymmdd <= 0)
        return {};
    // 20240315 splits into 2024, 3 and 15; QDate makes an impossible date such as month 13
    // invalid.
    return QDate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}

namespace {

AnsiString ShortDate(QDate date)
{
    if (!date.isValid())
        return {};
    return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

} // namespace

TUpdateInfo ParseUpdateInfo(TSettingsStorage &file, QDate today, AnsiString &seen,
                            AnsiString &hidden, const AnsiString &languageCode)
{
    TUpdateInfo info;
    const std::vector<AnsiString> sections = file.SectionNames();
    file.SelectSection("General");
    const int32_t count = file.ReadIntDef("Update_Count", 0);
    info.setupPath = file.ReadStr("Update_URL");
    info.betaVersion = file.ReadStr("Beta_Version");
    info.betaUrl = file.ReadStr("Beta_URL");
    info.standardSchemeSize = file.ReadIntDef("Snd_Size", 0);
    // A count beyond the sections present names nothing more.
    const int32_t last = std::min<int64_t>(count, int64_t(sections.size()));
    for (int32_t i = 1; i <= last; ++i) {
        file.SelectSection("Update_" + std::to_string(i));
        const AnsiString version = file.ReadStr("Version");
        const QDate released = ReleaseDate(file.ReadIntDef("Release_Date", 0));
        const AnsiString details = file.ReadStr("Details");
        const AnsiString id = file.ReadStr("ID");
        const AnsiString url = file.ReadStr("URL");
        if (!version.empty()) {
            if (VersionToNumber(version) > kOwnVersionNumber)
                info.newer = true;
            // Releases are skipped until the first one above the program's own version; from there
            // on each is taken without comparison, so the result relies on the file listing them
            // oldest first.
            if (!info.newer)
                continue;
            // Each release goes in front of the earlier ones, which puts the file's last one on
            // top and in newestVersion.
            info.details = "Version " + version + " (released on " + ShortDate(released) +
                           ")\r\n-------\r\n" + BarsToLineBreaks(details) + "\r\n\r\n" +
                           info.details;
            info.newestVersion = version;
        } else if (!id.empty() && !url.empty()) {
            // An item exactly 30 days old is still kept and one of 31 days is dropped, as is one
            // without a valid date.
            if (!released.isValid() || released.daysTo(today) > kNewsLifeDays) {
                RemoveNewsId(seen, id);
                RemoveNewsId(hidden, id);
            } else if (!NewsIdListed(hidden, id)) {
                info.news.push_back({details, id, url});
            }
        }
    }
    if (!languageCode.empty()) {
        file.SelectSection("UI_LangPacks");
        info.languagePackVersion = file.ReadIntDef(languageCode, 0);
    }
    return info;
}
