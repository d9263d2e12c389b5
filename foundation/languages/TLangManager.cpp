/*
 * Names language ids, keeps the recent-choice history and assembles language lists from both.
 * GetLangManager makes one TLangManager on first use: its constructor names and sorts the culture
 * table, then restores the history from the settings store, and the callback registered with the
 * options holder writes it back. GetLanguageName looks names up through that same instance, which
 * FillLanguageList relies on for its history and extra entries.
 */
#include "foundation/languages/TLangManager.h"

#include "embedded/UITextIds.h"
#include "foundation/languages/LanguageTags.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/settings/TSettingsStorage.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t kNoLanguage = INT32_MIN; // 0x80000000
constexpr int32_t kHistoryAbsent = -1;

// "de-AT" gives "German (Austria)", "sr-SP-Latn" "Serbian (SP, Latin)": a territory Qt does
// not know keeps its code.
WideString CultureName(std::string_view tag)
{
    const QStringList parts =
        QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size())).split(u'-');
    const QLocale::Language language = QLocale::codeToLanguage(parts.value(0));
    if (language == QLocale::AnyLanguage)
        return platform::Utf8ToWide(tag);
    QStringList details;
    const QLocale::Territory territory = QLocale::codeToTerritory(parts.value(1));
    details << (territory == QLocale::AnyTerritory ? parts.value(1)
                                                   : QLocale::territoryToString(territory));
    if (parts.size() > 2) {
        const QLocale::Script script = QLocale::codeToScript(parts.value(2));
        details << (script == QLocale::AnyScript ? parts.value(2)
                                                 : QLocale::scriptToString(script));
    }
    return QStringLiteral("%1 (%2)")
        .arg(QLocale::languageToString(language), details.join(QStringLiteral(", ")))
        .toStdU16String();
}

AnsiString HistoryKey(size_t i)
{
    return AnsiString(1, static_cast<char>('A' + i));
}

} // namespace

TLangManager::TLangManager(TSettingsStorage &store, int32_t defaultLanguage)
{
    for (const CultureTag &culture : CultureTagTable())
        languages_.emplace_back(CultureName(culture.tag), culture.lcid);
    // Pairs compare by name first, then by id on equal names; names compare by UTF-16 code unit,
    // not by locale rules.
    std::stable_sort(languages_.begin(), languages_.end());
    store.SelectSection("LangHistory");
    const int32_t count =
        store.ReadInteger("Count", 0, static_cast<int32_t>(kHistorySize), kHistoryAbsent);
    if (count == kHistoryAbsent) {
        AddToHistory(defaultLanguage);
        return;
    }
    // AddToHistory puts each id in front, so the oldest key is read first: with a Count of 3, C, B
    // and A are added in turn and A ends up at the front. Reading upwards would reverse the
    // history at each start.
    for (int32_t i = count - 1; i >= 0; --i)
        AddToHistory(store.ReadInt(HistoryKey(static_cast<size_t>(i))));
}

const WideString *TLangManager::NameOf(int32_t lcid) const
{
    // The table is ordered by name, so an id needs a linear search. The returned pointer goes into
    // languages_ and is valid as long as the manager lives.
    for (const auto &[name, id] : languages_)
        if (id == lcid)
            return &name;
    return nullptr;
}

void TLangManager::AddToHistory(int32_t lcid)
{
    // Erasing before inserting keeps ids unique and moves a repeated choice to the front: adding
    // 1031 to 1033, 1031 gives 1031, 1033. A ninth language pushes out the oldest.
    std::erase(history_, lcid);
    if (lcid != kDefaultLanguageEntry)
        history_.insert(history_.begin(), lcid);
    if (history_.size() > kHistorySize)
        history_.resize(kHistorySize);
}

void TLangManager::SaveHistory(TSettingsStorage &store) const
{
    store.SelectSection("LangHistory");
    store.WriteInteger("Count", static_cast<int32_t>(history_.size()));
    for (size_t i = 0; i < history_.size(); ++i)
        store.WriteInteger(HistoryKey(i), history_[i]);
}

std::vector<std::pair<WideString, int32_t>> TLangManager::FillLanguageList(bool withDefault,
                                                                           int32_t extra) const
{
    std::vector<std::pair<WideString, int32_t>> list;
    for (int32_t lcid : history_)
        list.emplace_back(GetLanguageName(lcid), lcid);
    if (withDefault)
        list.emplace_back(GetLanguageName(kDefaultLanguageEntry), kDefaultLanguageEntry);
    list.insert(list.end(), languages_.begin(), languages_.end());
    // Runs after the history, default entry and table are in the list, as an id from any of them
    // counts as listed. A table language that is also in the history appears twice.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [extra](const auto &entry) { return entry.second == extra; });
    if (extra != kNoLanguage && extra != 0 && !listed)
        list.emplace_back(GetLanguageName(extra), extra);
    return list;
}

TLangManager &GetLangManager()
{
    static std::unique_ptr<TLangManager> manager;
    if (!manager) {
        TOptionsHolder &holder = GetOptionsHolder();
        manager =
            std::make_unique<TLangManager>(GetSettingsStore(), holder.Environment.userLanguage);
        // The callback reaches manager without a capture because it is static. It is set after the
        // constructor returns, so calling GetLanguageName for an ordinary id inside that
        // constructor would recurse without end.
        holder.RegisterOwner(TOptionOwner::LanguageHistory,
                             {{}, [](TSettingsStorage &store) { manager->SaveHistory(store); }});
    }
    return *manager;
}

WideString GetLanguageName(int32_t lcid)
{
    if (lcid == kNoLanguage || lcid == kDefaultLanguageEntry)
        return platform::Utf8ToWide(GetUIText(kTextNone629));
    if (const WideString *name = GetLangManager().NameOf(lcid))
        return *name;
    return platform::Utf8ToWide(FormatUIText(kTextUnknownLanguage, {std::to_string(lcid)}));
}
