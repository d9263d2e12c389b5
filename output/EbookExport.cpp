/*
 * Packs book information into a tagged byte record, reads it back, and starts the outside
 * converter on a finished ePub. Encoding and decoding both pair kTags with FieldsOf by index, so
 * the two tables define the record together. RunKindleGen supplies the real folders and setting to
 * RunKindleGenFrom, which finds the program, builds its arguments and launches it detached.
 */
#include "output/EbookExport.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <array>
#include <cstring>

namespace {

// Must keep the order of FieldsOf: a tag moved here alone would put stored text into another
// field.
constexpr std::array<const char *, 11> kTags = {"TTL", "AUT", "SUB", "DSC", "PBL", "IDN",
                                                "CVR", "RHT", "PRC", "DAT", "CUS"};
constexpr size_t kTagSize = 3;
// The converter's file name; the program never downloads it.
constexpr char16_t kKindleGenName[] = u"kindlegen";

// The pointers lead into the given object and are valid as long as it lives.
std::array<WideString *, 11> FieldsOf(TEbookInfo &info)
{
    return {&info.Title,     &info.Author,     &info.Subject,   &info.Description,
            &info.Publisher, &info.Identifier, &info.Coverage,  &info.Rights,
            &info.Price,     &info.Date,       &info.CustomData};
}

WideString WithSeparator(WideString folder)
{
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    return folder;
}

} // namespace

AnsiString EncodeEbookMeta(const TEbookInfo &info)
{
    TEbookInfo copy = info;
    const auto fields = FieldsOf(copy);
    AnsiString record;
    for (size_t i = 0; i < fields.size(); ++i) {
        const WideString &text = *fields[i];
        if (text.empty())
            continue;
        record.append(kTags[i], kTagSize);
        // Two bytes per UTF-16 unit: the title "Ab" is stored as TTL, the length 4, 0, 0, 0 and
        // four bytes of text, 11 bytes in all.
        const uint32_t bytes = static_cast<uint32_t>(text.size() * 2);
        for (int shift = 0; shift < 32; shift += 8)
            record += static_cast<char>((bytes >> shift) & 0xFF);
        for (char16_t c : text) {
            record += static_cast<char>(c & 0xFF);
            record += static_cast<char>(c >> 8);
        }
    }
    return record;
}

TEbookInfo DecodeEbookMeta(std::string_view record)
{
    TEbookInfo info;
    const auto fields = FieldsOf(info);
    size_t at = 0;
    while (at + kTagSize + 4 <= record.size()) {
        const std::string_view tag = record.substr(at, kTagSize);
        uint32_t bytes = 0;
        for (int i = 3; i >= 0; --i)
            bytes =
                bytes << 8 | static_cast<uint8_t>(record[at + kTagSize + static_cast<size_t>(i)]);
        at += kTagSize + 4;
        // The loop condition keeps the position within the record, so the subtraction cannot wrap.
        // An odd length or one beyond the end stops the reading, and the fields found so far are
        // kept.
        if (bytes % 2 != 0 || bytes > record.size() - at)
            break;
        WideString text(bytes / 2, u' ');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(static_cast<uint8_t>(record[at + 2 * i]) |
                                            static_cast<uint8_t>(record[at + 2 * i + 1]) << 8);
        at += bytes;
        // An unknown tag is passed over with its text; of a repeated tag the last one counts.
        for (size_t i = 0; i < kTags.size(); ++i)
            if (tag == kTags[i])
                *fields[i] = text;
    }
    return info;
}

std::vector<WideString> KindleGenArguments(const AnsiString &cmdline, const WideString &epub)
{
    const QString line = QString::fromStdString(cmdline.empty() ? AnsiString("\"%1\"") : cmdline);
    std::vector<WideString> words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
            // A quote begins a word by itself, so a pair of quotes with nothing between them gives
            // an empty argument.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words.push_back(word.toStdU16String());
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no space after it to end it; a quote left open takes in the rest of the
    // line.
    if (inWord)
        words.push_back(word.toStdU16String());
    const QString path = QString::fromStdU16String(epub);
    // Replacing after the split keeps a path with spaces in one argument: -x %1 with /a b.epub
    // gives two arguments, not three.
    for (WideString &argument : words)
        argument = QString::fromStdU16String(argument)
                       .replace(QStringLiteral("%1"), path)
                       .toStdU16String();
    return words;
}

WideString FindKindleGen(const WideString &programFolder, const WideString &userDataFolder)
{
    for (const WideString &folder : {programFolder, userDataFolder}) {
        // An empty folder would leave the bare file name, which would be looked up in the current
        // directory.
        if (folder.empty())
            continue;
        const WideString path = WithSeparator(folder) + kKindleGenName;
        if (FileExists(path))
            return path;
    }
    return {};
}

bool RunKindleGenFrom(const WideString &programFolder, const WideString &userDataFolder,
                      const AnsiString &cmdline, const WideString &epub)
{
    const WideString program = FindKindleGen(programFolder, userDataFolder);
    if (program.empty())
        return false;
    QStringList arguments;
    for (const WideString &argument : KindleGenArguments(cmdline, epub))
        arguments << QString::fromStdU16String(argument);
    return QProcess::startDetached(QString::fromStdU16String(program), arguments);
}

bool RunKindleGen(const WideString &epub)
{
    return RunKindleGenFrom(QCoreApplication::applicationDirPath().toStdU16String(),
                            GetUserDataPath(u""), GetOptionsHolder().LoadSave.kindlegen_cmdline,
                            epub);
}
