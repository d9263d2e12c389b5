#pragma once
// The update information file of the product web server read into what the program
// shows: newer releases (their details newest first), the beta, the size of the current
// standard sound scheme, news items and the newest version of interface language packs.
// Texts taken from the file are kept as they are; whoever shows them escapes them.
#include "platform/StringTypes.h"

#include <QDate>

#include <cstdint>
#include <vector>

class TSettingsStorage;

// The program's own version as a number (VersionToNumber of "4.4.3.7").
constexpr int32_t kOwnVersionNumber = 40403007;
constexpr char kUpdateInfoFileName[] = "update_quillmar_en.txt";
// A news item older than this leaves the seen and hidden lists.
constexpr int32_t kNewsLifeDays = 30;
// More than the information file ever holds; a larger answer is not the file.
constexpr int64_t kMaxUpdateInfoBytes = int64_t(1) << 20;

struct TNewsItem
{
    AnsiString details; // line breaks as "||"
    AnsiString id;
    AnsiString url;
};

struct TUpdateInfo
{
    AnsiString setupPath; // "Update_URL"
    AnsiString betaVersion;
    AnsiString betaUrl;
    int32_t standardSchemeSize = 0;
    bool newer = false;
    AnsiString newestVersion;
    AnsiString details; // the newer releases, newest first, CR LF line ends
    std::vector<TNewsItem> news;
    int32_t languagePackVersion = 0; // of the language code asked for; 0 none
};

// Lists of news identifiers joined with "||" ("Notif1", "Notif2").
std::vector<AnsiString> SplitNewsIds(const AnsiString &joined);
AnsiString JoinNewsIds(const std::vector<AnsiString> &ids);
bool NewsIdListed(const AnsiString &joined, const AnsiString &id);
void AddNewsId(AnsiString &joined, const AnsiString &id);
void RemoveNewsId(AnsiString &joined, const AnsiString &id);

// yyyymmdd as a date; invalid for anything else.
QDate ReleaseDate(int32_t yyyymmdd);

// Reads the file's keys (missing ones as 0 or empty). News items older than
// kNewsLifeDays leave seen and hidden; items in hidden are not listed. The section count
// is bounded by the sections the file holds, so a damaged count costs nothing.
// languageCode: the interface language pack in use, empty for none.
TUpdateInfo ParseUpdateInfo(TSettingsStorage &file, QDate today, AnsiString &seen,
                            AnsiString &hidden, const AnsiString &languageCode = {});
