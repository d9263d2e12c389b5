// Sections "Edit", "LoadSave" and "Print".
#include "foundation/ProgramFolders.h"
#include "foundation/settings/DataPathCoding.h"
#include "foundation/settings/OptionKeys.h"
#include "foundation/settings/OptionSections.h"
#include "platform/Unicode.h"

namespace {

using E = TEditOptions;
using L = TLoadSaveOptions;

constexpr IntKey<E> kEditKeys[] = {
    // A fresh installation learns no completions from password-protected documents
    // (0x4000): their words would go unencrypted into the completion cache.
    {"Flags", &E::Flags, 0x20D5BF, INT32_MIN, INT32_MAX, WhenWritten::Always},
    {"HLinkULine", &E::HLinkULine, 0},
    {"HLinkColor", &E::HLinkColor, 0xFF0000},
    {"VovurAvuz_SuggAddedLength", &E::VovurAvuz_SuggAddedLength, 2, 1, 20},
};

// Four settings share one number, lowest byte first. The upper limits are 255, 20, 20 and 9, and
// the defaults are 0, 0, 5 and 1.
constexpr PackedKey<E> kCaretFlagsKey[] = {
    {"CaretFlags", &E::CaretFlags, 4, 0x00000000, 0x091414FF, 0x01050000},
};

constexpr IntKey<E> kCaretAndClipboardKeys[] = {
    {"CaretCol", &E::CaretCol, 0},
    {"CaretOvrCol", &E::CaretOvrCol, 0xFF},
    {"CaretIndCol", &E::CaretIndCol, 0xFF00},
    {"ColH", &E::ColH, 0, 0, 2},
    {"ClipFmts", &E::ClipFmts, 0},
    {"MargBellArea", &E::MargBellArea, 720, 0, 15840},
};

// Leaving out every clipboard format would copy nothing: such a value offers them all.
constexpr int32_t kAllClipboardFormats = 0xF;

// The default Flags value 0x5AB3 has bit 0x40 clear, so documents are not reopened at start-up
// until that bit is set.
constexpr IntKey<L> kLoadSaveKeys[] = {
    {"Flags", &L::Flags, 0x5AB3, INT32_MIN, INT32_MAX, WhenWritten::Always},
    {"Backup_MaxFiles", &L::Backup_MaxFiles, 5, 0, 9},
    {"Backup_MinDiff", &L::Backup_MinDiff, 2, 0, 16},
    {"Backup_AutoRemoveAfter", &L::Backup_AutoRemoveAfter, 120, 1, 3650},
    {"AutoSave", &L::AutoSave, 3, 0, 120},
    {"ReuseEncPass", &L::ReuseEncPass, 0, 0, 3},
    {"EbookMargUnit", &L::EbookMargUnit, 2, 0, 5},
    {"EbookFntSave", &L::EbookFntSave, 1, 0, 2},
    {"TxtEncoding", &L::TxtEncoding, -1, -1, 11},
    {"TxtLineEnd", &L::TxtLineEnd, 0, 0, 3},
};

constexpr AnsiKey<L> kEbookKeys[] = {
    {"EbookMargL", &L::EbookMargL, "0.5"},    {"EbookMargR", &L::EbookMargR, "0.5"},
    {"EbookMargT", &L::EbookMargT, "0.5"},    {"EbookMargB", &L::EbookMargB, "0.5"},
    {"BatConv_DestFmt", &L::BatConv_DestFmt},
};

constexpr WideKey<L> kEbookWideKeys[] = {
    {"EbookFntEmbedEx", &L::EbookFntEmbedEx},
    {"Ebook_LastSavedDoc", &L::Ebook_LastSavedDoc, u"", true},
};

constexpr const char *kDefaultKindlegenCommandLine = "\"%1\"";
// LoadSave/Flags bit: the documents open at the end are opened again at start-up.
constexpr int32_t kReloadDocuments = 0x40;
constexpr int32_t kFolderKindCount = 6;

// Worked out on each call, so the default moves along with the user data folder.
WideString DefaultBackupFolder()
{
    return GetUserDataPath(u"Backup");
}

// A folder equal to its kind's default is stored empty, so that it follows the default.
std::vector<AnsiString> PathsToStore(const std::vector<AnsiString> &paths)
{
    std::vector<AnsiString> stored = paths;
    // Brings the list to exactly six entries, because the loop indexes every kind: a short list is
    // padded with empty entries and a longer one is cut.
    stored.resize(kFolderKindCount);
    for (int32_t kind = 0; kind < kFolderKindCount; ++kind) {
        // Stored folders may begin with a "%" marker, while the default is compared as a plain
        // path, so the entry is decoded first. Only the comparison uses the decoded text; an entry
        // that differs is stored in its original form.
        WideString folder = DecodeDataPath(platform::Utf8ToWide(stored[kind]));
        if (folder == GetDefaultFolder(static_cast<uint8_t>(kind)))
            stored[kind].clear();
    }
    return stored;
}

} // namespace

void ReadEditOptions(TSettingsStorage &store, TEditOptions &options)
{
    store.SelectSection("Edit");
    ReadKeys<E>(store, options, kEditKeys);
    ReadKeys<E>(store, options, kCaretFlagsKey);
    ReadKeys<E>(store, options, kCaretAndClipboardKeys);
    // Only the low four bits decide: 0x1F is reset to 0 just like 0xF, while 0x7 still offers one
    // format and is kept.
    if ((options.ClipFmts & kAllClipboardFormats) == kAllClipboardFormats)
        options.ClipFmts = 0;
}

// Does not repeat the clipboard correction made on reading, so ClipFmts is written as it stands.
void WriteEditOptions(TSettingsStorage &store, const TEditOptions &options)
{
    store.SelectSection("Edit");
    WriteKeys<E>(store, options, kEditKeys);
    WriteKeys<E>(store, options, kCaretFlagsKey);
    WriteKeys<E>(store, options, kCaretAndClipboardKeys);
}

// The number keys must be read first, because Flags decides further down whether the documents to
// reopen are read at all.
void ReadLoadSaveOptions(TSettingsStorage &store, TLoadSaveOptions &options)
{
    store.SelectSection("LoadSave");
    ReadKeys<L>(store, options, kLoadSaveKeys);
    ReadKeys<L>(store, options, kEbookKeys);
    ReadKeys<L>(store, options, kEbookWideKeys);
    options.kindlegen_cmdline = store.ReadStr("kindlegen_cmdline");
    // An empty command line counts as missing, so clearing it brings back the default on the next
    // read.
    if (options.kindlegen_cmdline.empty())
        options.kindlegen_cmdline = kDefaultKindlegenCommandLine;
    WideString backup = store.ReadPath("BackupFolder");
    options.BackupFolder = backup.empty() ? DefaultBackupFolder() : backup;
    options.Paths = SplitStoredList(store.ReadStr("Paths"));
    // Cleared in any case, so that options filled earlier don't keep an old document list when the
    // reload bit is off.
    options.DocsToReload.clear();
    options.ReloadDoc_ToActivate.clear();
    options.DocWndPlacement.clear();
    if ((options.Flags & kReloadDocuments) != 0) {
        options.DocsToReload = store.ReadWideStr("DocsToReload");
        options.ReloadDoc_ToActivate = store.ReadPath("ReloadDoc_ToActivate");
        options.DocWndPlacement = store.ReadStr("DocWndPlacement");
    }
}

// Folders equal to their defaults are left out or stored empty, and the reload keys are written
// only while their bit is set, matching the test made on reading.
void WriteLoadSaveOptions(TSettingsStorage &store, const TLoadSaveOptions &options)
{
    store.SelectSection("LoadSave");
    WriteKeys<L>(store, options, kLoadSaveKeys);
    if ((options.Flags & kReloadDocuments) != 0) {
        store.WriteWideStrNonEmpty("DocsToReload", options.DocsToReload);
        store.WritePath("ReloadDoc_ToActivate", options.ReloadDoc_ToActivate);
        store.WriteStrNonEmpty("DocWndPlacement", options.DocWndPlacement);
    }
    AnsiString paths = JoinStoredList(PathsToStore(options.Paths));
    // When every folder is empty the joined text consists of separators alone, and there is
    // nothing worth storing.
    if (paths.find_first_not_of('|') != AnsiString::npos)
        store.WriteString("Paths", paths);
    // Leaving out the default keeps the backup folder tied to the user data folder; a stored path
    // would stay fixed when the default changes.
    if (options.BackupFolder != DefaultBackupFolder())
        store.WritePath("BackupFolder", options.BackupFolder);
    WriteKeys<L>(store, options, kEbookKeys);
    WriteKeys<L>(store, options, kEbookWideKeys);
    store.WriteString("kindlegen_cmdline", options.kindlegen_cmdline);
}

// Rounds down to whole sheets of 4 pages: 30 becomes 28, and anything above 64 becomes 64.
// INT32_MAX means no limit and is tested first, or it would be cut to 64. A size below 4 would
// round to 0, so callers must keep to at least 4.
int32_t NormalizeBookletSize(int32_t size)
{
    constexpr int32_t kNoLimit = INT32_MAX;
    constexpr int32_t kMaxBooklet = 64;
    constexpr int32_t kSheetPages = 4;
    if (size == kNoLimit)
        return size;
    return size > kMaxBooklet ? kMaxBooklet : size / kSheetPages * kSheetPages;
}

void ReadPrintOptions(TSettingsStorage &store, TPrintOptions &options)
{
    constexpr int32_t kMinBooklet = 4;
    store.SelectSection("Print");
    // Only the low eight bits are kept. The default 5 sets bits 0 and 2.
    options.Flags = store.ReadIntDef("Flags", 5) & 0xFF;
    options.PrnDuplexInfoEx = store.ReadStr("PrnDuplexInfoEx");
    // The lower bound of 4 keeps the rounding from ending at 0, and a missing key means no limit.
    options.BookletSize =
        NormalizeBookletSize(store.ReadInteger("BookletSize", kMinBooklet, INT32_MAX, INT32_MAX));
}

// The booklet size is not rounded here; that happens on reading. INT32_MAX is the default on both
// sides.
void WritePrintOptions(TSettingsStorage &store, const TPrintOptions &options)
{
    store.SelectSection("Print");
    store.WriteInteger("Flags", options.Flags);
    store.WriteStrNonEmpty("PrnDuplexInfoEx", options.PrnDuplexInfoEx);
    store.WriteIntDef("BookletSize", options.BookletSize, INT32_MAX);
}
