/*
 * Collects the font files and @font-face rules for the faces that the chapters use. CollectFonts
 * reads the character records counted in each slot, so the slots must be filled before it runs.
 * For each new pair of face and style it looks up a font file, copies it into Ops/fonts and adds a
 * rule. Copied file names go to run.FontFiles and rules to run.FontRules.
 */
#include "output/EpubFonts.h"

#include "foundation/fonts/FindFontFiles.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/Unicode.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace epub_fonts {
namespace {

namespace fs = std::filesystem;

} // namespace

void CollectFonts(TEpubRun &run)
{
    if (run.Settings.FontSave != 2)
        return;
    std::vector<TFontFamilyName> names;
    std::vector<TFontFile> files;
    FindFontFiles(names, files);
    // The two guards differ: done holds the face and style pairs already tried, copied the file
    // names already in the folder. Two faces that lead to one file name share the copy, yet each
    // gets its rule.
    std::map<std::pair<AnsiString, int32_t>, bool> done;
    std::set<AnsiString> copied;
    for (const TEpubSlot &slot : run.Slots) {
        for (size_t n = 0; n < slot.Chars.Count(); ++n) {
            TEpubCharRecord record;
            std::memcpy(&record, slot.Chars.RecordAt(n), sizeof record);
            const int32_t font = record.Attrs[caFont];
            if (font == kUnsetCharAttr || !FontManagerExists())
                continue;
            const TRegFont *entry = FontManager().Font(static_cast<ObjectHandle>(font));
            if (!entry)
                continue;
            const QString face = QString::fromStdU16String(entry->name);
            bool excluded = false;
            for (const WideString &name : run.Settings.EmbedExceptions)
                excluded = excluded ||
                           QString::fromStdU16String(name).compare(face, Qt::CaseInsensitive) == 0;
            if (excluded)
                continue;
            // An attribute has to be exactly 1 to count, so unset bold and italic give the regular
            // style.
            const int32_t style = (record.Attrs[caBold] == 1 ? kFontStyleBold : 0) |
                                  (record.Attrs[caItalic] == 1 ? kFontStyleItalic : 0);
            const AnsiString faceUtf8 = face.toStdString();
            if (done[{faceUtf8, style}])
                continue;
            // Marked before the search, so a face whose file is not found or cannot be copied is
            // not tried again for later records.
            done[{faceUtf8, style}] = true;
            for (const TFontFamilyName &name : names) {
                if (QString::fromStdU16String(name.name).compare(face, Qt::CaseInsensitive) != 0)
                    continue;
                for (size_t f = static_cast<size_t>(name.file); f < files.size(); ++f) {
                    if (files[f].style != style)
                        continue;
                    const fs::path source = platform::WideToUtf8(files[f].path);
                    AnsiString target = source.filename().string();
                    // The name stands unquoted in the url() of the rule, where a space would break
                    // it: "My Font.ttf" becomes "MyFont.ttf".
                    target.erase(std::remove(target.begin(), target.end(), ' '), target.end());
                    if (!copied.count(target)) {
                        std::error_code error;
                        fs::create_directories(run.Folder + "Ops/fonts", error);
                        // A failed copy leaves the loop before the rule is added, so the style
                        // sheet names no file that could not be copied.
                        if (!fs::copy_file(source, run.Folder + "Ops/fonts/" + target,
                                           fs::copy_options::overwrite_existing, error))
                            break;
                        copied.insert(target);
                        run.FontFiles.push_back(target);
                    }
                    run.FontRules.push_back(
                        "@font-face{font-family:\"" + EpubAttr(entry->name) +
                        "\";font-style:" + ((style & kFontStyleItalic) ? "italic" : "normal") +
                        ";font-weight:" + ((style & kFontStyleBold) ? "bold" : "normal") +
                        ";src:url(fonts/" + target + ")}");
                    break;
                }
                break;
            }
        }
    }
}

} // namespace epub_fonts
