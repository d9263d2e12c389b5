/*
 * Reads, writes and merges address books kept as plain text, and turns CSV contact lists into
 * entries for them. A book's bytes are decoded, split into lines and grouped into entries at empty
 * lines, with the first line of a group as the title; saving writes the same layout back. The CSV
 * side parses records, picks columns and gives each chosen column a digit naming its address line.
 * The chosen names and the digit string run in parallel and must change together, and Load has to
 * succeed before records can be composed.
 */
#include "output/AddressBooks.h"

#include "foundation/FolderTrees.h"
#include "foundation/ProgramFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"

#include <QCollator>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// 16 MiB; LoadAddressBook treats a larger file as an empty book.
constexpr std::streamsize kMaxBookBytes = 16 << 20;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

WideString W(const QString &text)
{
    return text.toStdU16String();
}

// Titles and addresses are matched and sorted through this one collator setup, so two texts
// differing only in case count as equal.
QCollator CaseBlindCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Accepts CR LF, a lone CR or a lone LF as a line end. The views point into text, which must
// outlive them. Text ending in a line break yields one more, empty, line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start =
            end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

// A line holding a single space is not blank. StoredAddress relies on this to keep a gap inside an
// address from ending the entry.
bool Blank(std::u16string_view line)
{
    return line.empty();
}

// The address lines of a composed text, without empty ones.
WideString JoinLines(const std::vector<WideString> &lines)
{
    WideString out;
    for (const WideString &line : lines) {
        if (line.empty())
            continue;
        if (!out.empty())
            out += u"\r\n";
        out += line;
    }
    return out;
}

// A layout for a known set of column headings. It applies when all required columns exist, but
// only the imported ones are chosen, in the order given. There is one digit per imported column,
// and columns with equal digits share an address line: "01223" puts the third and fourth columns
// together on the third line.
struct Preset
{
    std::vector<std::u16string_view> required;
    std::vector<std::u16string_view> imported;
    const char *digits;
};

const std::vector<Preset> &Presets()
{
    static const std::vector<Preset> presets = {
        {{u"Name", u"Home Street", u"Home City", u"Home Postal Code", u"Home State",
          u"Home Country/Region"},
         {u"Name", u"Home Street", u"Home City", u"Home Postal Code", u"Home State",
          u"Home Country/Region"},
         "011223"},
        {{u"Nom", u"Rue (domicile)", u"Ville (domicile)", u"Code postal (domicile)",
          u"D\u00e9partement (domicile)", u"Pays/r\u00e9gion (domicile)"},
         {u"Nom", u"Rue (domicile)", u"Code postal (domicile)", u"Ville (domicile)",
          u"Pays/r\u00e9gion (domicile)"},
         "01223"},
    };
    return presets;
}

} // namespace

// Tries the encodings from the most certain to the least: a leading mark settles on UTF-8,
// unmarked bytes are taken as UTF-8 if they decode without error, and anything else is read as
// windows-1252.
WideString DecodeAddressBookText(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return platform::Utf8ToWide(bytes.substr(kUtf8Mark.size()));
    // Stateless decoding makes a sequence cut off at the end count as an error, so such bytes
    // reach the fallback instead of losing their tail.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return W(text);
    QStringDecoder ansi("windows-1252");
    return W(ansi.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size()))));
}

std::vector<TEnvAddress> ParseAddressBook(std::u16string_view text)
{
    std::vector<TEnvAddress> list;
    const std::vector<std::u16string_view> lines = SplitLines(text);
    size_t i = 0;
    while (i < lines.size()) {
        while (i < lines.size() && Blank(lines[i]))
            ++i;
        if (i == lines.size())
            break;
        // The blank lines were skipped above, so this line is not empty and the title has text.
        TEnvAddress entry;
        entry.title = WideString(lines[i++].substr(0, kMaxAddressTitle));
        std::vector<WideString> address;
        while (i < lines.size() && !Blank(lines[i]))
            address.emplace_back(lines[i++]);
        entry.address = JoinLines(address).substr(0, kMaxAddressText);
        // Cutting to the maximum length can fall between or just after the CR and LF of a line
        // break, which would leave a stray line end.
        while (!entry.address.empty() &&
               (entry.address.back() == u'\r' || entry.address.back() == u'\n'))
            entry.address.pop_back();
        // A title with no address lines under it is dropped.
        if (!entry.title.empty() && !entry.address.empty())
            list.push_back(std::move(entry));
    }
    NormalizeAddressList(list);
    return list;
}

std::vector<TEnvAddress> LoadAddressBook(const WideString &path)
{
    std::ifstream in(platform::WideToUtf8(path), std::ios::binary);
    std::string bytes;
    if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() > size_t(kMaxBookBytes))
            bytes.clear();
    }
    return ParseAddressBook(DecodeAddressBookText(bytes));
}

// Makes titles unique without regard to case, then sorts by title. An entry whose title is taken
// is dropped if the address matches too, and otherwise gets the first free number from 2 up.
void NormalizeAddressList(std::vector<TEnvAddress> &list)
{
    const QCollator collator = CaseBlindCollator();
    const auto sameTitle = [&](const WideString &a, const WideString &b) {
        return collator.compare(Q(a), Q(b)) == 0;
    };
    static const QRegularExpression number(QStringLiteral(" \\(\\d+\\)$"));
    std::vector<TEnvAddress> kept;
    for (TEnvAddress &entry : list) {
        const auto clash = [&](const WideString &title) {
            return std::find_if(kept.begin(), kept.end(),
                                [&](const TEnvAddress &k) { return sameTitle(k.title, title); });
        };
        auto earlier = clash(entry.title);
        if (earlier == kept.end()) {
            kept.push_back(std::move(entry));
            continue;
        }
        if (collator.compare(Q(earlier->address), Q(entry.address)) == 0)
            continue; // the same address once more
        // An existing number is removed first, so a second "Ann (2)" with another address becomes
        // "Ann (3)" and not "Ann (2) (2)".
        const QString base = Q(entry.title).remove(number);
        for (int n = 2;; ++n) {
            const WideString title = W(base + QStringLiteral(" (%1)").arg(n));
            if (clash(title) == kept.end()) {
                entry.title = title;
                break;
            }
        }
        kept.push_back(std::move(entry));
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const TEnvAddress &a, const TEnvAddress &b) {
        return collator.compare(Q(a.title), Q(b.title)) < 0;
    });
    list = std::move(kept);
}

// Each entry ends with a line break and a further one goes between entries, giving the empty line
// that ParseAddressBook splits on. An address must therefore hold no empty line itself, or it
// would be read back as two entries.
std::string AddressBookBytes(const std::vector<TEnvAddress> &list)
{
    WideString text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        text += list[i].title + u"\r\n" + list[i].address + u"\r\n";
    }
    const std::string utf8 = platform::WideToUtf8(text);
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Pure ASCII reads the same with or without the mark, so the mark is added only when other
    // characters occur.
    return ascii ? utf8 : std::string(kUtf8Mark) + utf8;
}

// Commit runs only after opening and writing have both succeeded; otherwise the first failing
// status is returned.
Status SaveAddressBook(const WideString &path, const std::vector<TEnvAddress> &list)
{
    const std::string bytes = AddressBookBytes(list);
    platform::AtomicFileWriter writer(platform::WideToUtf8(path));
    Status status = writer.Open();
    if (status)
        status = writer.Write(bytes.data(), bytes.size());
    return status ? writer.Commit() : status;
}

// Puts a space into each empty line so the address survives being saved and read back. Searching
// again from the start handles runs: three line breaks in a row take two passes.
WideString StoredAddress(WideString address)
{
    for (size_t at; (at = address.find(u"\r\n\r\n")) != WideString::npos;)
        address.replace(at, 4, u"\r\n \r\n");
    return address;
}

// Comma and semicolon both separate fields. Inside quotes, separators and line breaks are plain
// text and a doubled quote stands for one. A quote opens quoting only while the field is still
// empty; later in a field it is an ordinary character.
std::vector<std::vector<WideString>> ParseCsvRecords(std::u16string_view text)
{
    std::vector<std::vector<WideString>> records;
    std::vector<WideString> fields;
    WideString field;
    bool quoted = false;
    bool any = false; // the record holds something
    const auto endRecord = [&] {
        fields.push_back(std::move(field));
        field.clear();
        // A CR LF pair ends the record twice. The second time nothing has been seen, so no empty
        // record is stored, and blank lines vanish the same way.
        if (any)
            records.push_back(std::move(fields));
        fields.clear();
        any = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && field.empty()) {
            quoted = true;
            any = true;
        } else if (c == u',' || c == u';') {
            fields.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            endRecord();
        } else {
            field += c;
            any = true;
        }
    }
    // Stores a last record that has no line break after it.
    endRecord();
    return records;
}

// Needs a heading record with at least two columns and one data record; on false the earlier
// contents stay untouched. The stored choice wins if all its columns exist, then the first
// matching preset. With neither, the result is still true but no column is chosen.
bool TCsvImport::Load(std::u16string_view text, const std::vector<WideString> &storedNames,
                      const AnsiString &storedDigits)
{
    std::vector<std::vector<WideString>> records = ParseCsvRecords(text);
    if (records.size() < 2 || records.front().size() < 2)
        return false;
    columns_ = std::move(records.front());
    records.erase(records.begin());
    // Short records are padded and long ones cut to the heading's width, so an index from
    // ColumnIndex is valid in each record.
    for (std::vector<WideString> &record : records)
        record.resize(columns_.size());
    records_ = std::move(records);
    chosen_.clear();
    digits_.clear();
    const auto allPresent = [this](const auto &names) {
        return !names.empty() && std::all_of(names.begin(), names.end(), [this](const auto &name) {
            return ColumnIndex(WideString(name)).has_value();
        });
    };
    if (allPresent(storedNames)) {
        chosen_ = storedNames;
        // Stored digits count only if there is one per column, each from 0 to 5 and none lower
        // than the one before. Otherwise columns go two to a line, so five columns get "00112".
        bool valid = storedDigits.size() == storedNames.size();
        for (size_t i = 0; valid && i < storedDigits.size(); ++i)
            valid = storedDigits[i] >= '0' && storedDigits[i] <= '5' &&
                    (i == 0 || storedDigits[i] >= storedDigits[i - 1]);
        if (valid)
            digits_ = storedDigits;
        else
            for (size_t i = 0; i < chosen_.size(); ++i)
                digits_ += char('0' + std::min<size_t>(5, i / 2));
        return true;
    }
    for (const Preset &preset : Presets())
        if (allPresent(preset.required)) {
            for (std::u16string_view name : preset.imported)
                chosen_.emplace_back(name);
            digits_ = preset.digits;
            return true;
        }
    return true;
}

// The match is exact, including case, and a repeated heading resolves to its first column.
std::optional<size_t> TCsvImport::ColumnIndex(const WideString &name) const
{
    const auto it = std::find(columns_.begin(), columns_.end(), name);
    return it == columns_.end() ? std::nullopt : std::optional<size_t>(it - columns_.begin());
}

// The first column stands alone, the middle ones go in pairs and the last gets a line of its own,
// up to digit 5. Six columns give "011223", two give "01".
void TCsvImport::RebuildDigits()
{
    digits_.clear();
    for (size_t i = 0; i < chosen_.size(); ++i) {
        if (i == 0)
            digits_ += '0';
        else if (i + 1 < chosen_.size())
            digits_ += char('0' + std::min<size_t>(5, (i + 1) / 2));
        else // the last one above the one before it
            digits_ += char(std::min('5', char(digits_.back() + 1)));
    }
}

// The choice is rebuilt in the file's column order, so an arrangement made with Move is lost,
// along with its digits.
void TCsvImport::SetChecked(const WideString &column, bool checked)
{
    std::vector<WideString> chosen;
    for (const WideString &name : columns_) {
        const bool was = std::find(chosen_.begin(), chosen_.end(), name) != chosen_.end();
        if (name == column ? checked : was)
            chosen.push_back(name);
    }
    chosen_ = std::move(chosen);
    RebuildDigits();
}

void TCsvImport::Move(size_t from, int32_t line, size_t place)
{
    if (from >= chosen_.size())
        return;
    line = std::clamp(line, 0, 5);
    WideString name = chosen_[from];
    chosen_.erase(chosen_.begin() + std::ptrdiff_t(from));
    digits_.erase(from, 1);
    // The place counts the boxes of that line before which the column goes.
    size_t at = 0;
    // Stopping at the first digit not below the line keeps the digits in rising order, which
    // ComposeAddress needs to tell where lines break.
    while (at < digits_.size() && digits_[at] < char('0' + line))
        ++at;
    for (size_t n = 0; n < place && at < digits_.size() && digits_[at] == char('0' + line); ++n)
        ++at;
    chosen_.insert(chosen_.begin() + std::ptrdiff_t(at), std::move(name));
    digits_.insert(digits_.begin() + std::ptrdiff_t(at), char('0' + line));
    // All digits lowered together until the first is "0".
    const char shift = digits_.empty() ? 0 : char(digits_.front() - '0');
    for (char &digit : digits_)
        digit = char(digit - shift);
}

// Values are trimmed and joined by a space while the digit stays the same; a higher digit starts a
// new line. A line whose columns are all empty disappears in JoinLines, but a skipped digit leaves
// a line with one space: "02" gives the first value, a spaced line, then the second value.
WideString TCsvImport::ComposeAddress(size_t record) const
{
    if (record >= records_.size())
        return {};
    std::vector<WideString> lines;
    WideString line;
    int previous = -1;
    for (size_t i = 0; i < chosen_.size(); ++i) {
        const std::optional<size_t> column = ColumnIndex(chosen_[i]);
        const int digit = digits_.size() > i ? digits_[i] - '0' : 0;
        if (previous >= 0 && digit > previous) {
            lines.push_back(line);
            line.clear();
            for (int skipped = previous + 1; skipped < digit; ++skipped)
                lines.push_back(u" ");
        }
        previous = digit;
        const WideString value =
            column ? QString::fromStdU16String(records_[record][*column]).trimmed().toStdU16String()
                   : WideString();
        if (!value.empty())
            line = line.empty() ? value : line + u" " + value;
    }
    lines.push_back(line);
    return JoinLines(lines);
}

// True when just the first chosen column has a value. With three or fewer columns chosen it is
// false for any record, so a short selection keeps its name-only records.
bool TCsvImport::NameOnly(size_t record) const
{
    if (chosen_.size() <= 3 || record >= records_.size())
        return false;
    const auto value = [&](size_t i) {
        const std::optional<size_t> column = ColumnIndex(chosen_[i]);
        return column ? QString::fromStdU16String(records_[record][*column]).trimmed() : QString();
    };
    if (value(0).isEmpty())
        return false;
    for (size_t i = 1; i < chosen_.size(); ++i)
        if (!value(i).isEmpty())
            return false;
    return true;
}

std::vector<TEnvAddress> TCsvImport::Entries() const
{
    std::vector<TEnvAddress> entries;
    for (size_t r = 0; r < records_.size(); ++r) {
        if (NameOnly(r))
            continue;
        TEnvAddress entry;
        entry.address = ComposeAddress(r).substr(0, kMaxAddressText);
        if (entry.address.empty())
            continue;
        const size_t end = entry.address.find(u"\r\n");
        entry.title = entry.address.substr(0, end).substr(0, kMaxAddressTitle);
        // The first line can be just a space, as with digits "02" and an empty first value. The
        // number is the record's position in the file after the headings, counting skipped records
        // too.
        if (QString::fromStdU16String(entry.title).trimmed().isEmpty())
            entry.title = u"Address " + QString::number(r + 1).toStdU16String();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Compares whole addresses without regard to case and ignores titles. Books are loaded from disk
// one after another on each call, until the first match.
bool AddressInBooks(const std::vector<WideString> &books, const WideString &address)
{
    const QCollator collator = CaseBlindCollator();
    const QString wanted = QString::fromStdU16String(address);
    for (const WideString &book : books)
        for (const TEnvAddress &entry : LoadAddressBook(book))
            if (collator.compare(QString::fromStdU16String(entry.address), wanted) == 0)
                return true;
    return false;
}

WideString AddressBookFolder()
{
    return GetUserDataPath(u"Address Books/");
}

std::vector<WideString> ListAddressBooks(const WideString &folder)
{
    std::vector<WideString> books;
    FindFilesInTree(folder, u"*.txt", books, false);
    // Sorts by character code, so capitals come before small letters.
    std::sort(books.begin(), books.end());
    return books;
}

// Returns the lowest free number, so a gap left by a deleted book is filled again. The folder must
// end with a separator, because the name is appended directly. No file is created here.
WideString NewAddressBookName(const WideString &folder)
{
    for (int n = 1;; ++n) {
        const WideString name = u"My Address Book " + QString::number(n).toStdU16String() + u".txt";
        std::error_code error;
        // With the error code passed in, a failed check does not throw but counts as not existing,
        // which ends the loop.
        if (!std::filesystem::exists(platform::WideToUtf8(folder + name), error))
            return name;
    }
}

// Drops the folder and only the last extension, so "Work.old.txt" is shown as "Work.old".
WideString AddressBookName(const WideString &path)
{
    const std::filesystem::path file(platform::WideToUtf8(path));
    return platform::Utf8ToWide(file.stem().string());
}
