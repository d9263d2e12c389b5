/*
 * Supplies the bullet choosers with the program's own symbol, font and picture dialogs through one
 * object placed in a shared slot. Installing puts that object's address in the slot and removing
 * puts a null pointer there.
 */
#include "app/wiring/ProgramBulletChoosers.h"

#include "dialogs/format/FormatDialogs.h"
#include "dialogs/insert/TInsertSymbolForm.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/fonts/SymbolEncoding.h"
#include "services/dialogs/TExOpenDialog.h"
#include "services/files/FileTypes.h"
#include "sideboard/lists/BulletChoosers.h"

#include <QApplication>

namespace {

constexpr int32_t kBulletFontFlags = 5;
constexpr int32_t kBulletFontHelpContext = 9000;
constexpr int32_t kAnyFont = 1; // the symbol chooser's mode

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

class ProgramBulletChooserDialogs : public BulletChooserDialogs
{
public:
    bool SymbolsAvailable() const override { return true; }
    bool FontsAvailable() const override { return true; }
    char16_t ChooseSymbol(WideString &face, char16_t start) override
    {
        // A symbol font's bullet is stored as its byte code; the chooser shows the
        // characters of the private range such codes stand for.
        const uint32_t chosen = ChooseSymbolDialog(face, start, {}, kAnyFont);
        return platform::SymbolAreaToByteCode(static_cast<char16_t>(chosen));
    }
    bool ChooseFont(TCharAttrs &attrs) override
    {
        return ShowFontFormatDialog(attrs, kBulletFontFlags, kBulletFontHelpContext);
    }
    bool ChoosePicture(WideString &fileName, const WideString &folder, int32_t &fileType) override
    {
        TExOpenDialog dialog(QApplication::activeWindow(), false, true);
        dialog.setWindowTitle(QStringLiteral("Choose Bullet Picture"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QStringList filters =
            QString::fromStdString(BuildPictureFilter(true, true)).split(u'|');
        QStringList names;
        // The filter text alternates label and pattern between bars, so "A|*.a|B|*.b" becomes "A
        // (*.a)" and "B (*.b)". The i + 1 bound drops an unpaired last piece.
        for (qsizetype i = 0; i + 1 < filters.size(); i += 2)
            names << filters[i] + QStringLiteral(" (") + filters[i + 1] + u')';
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names.value(pftDetect));
        // A known file name takes precedence; the folder is used only without one.
        if (!fileName.empty())
            dialog.selectFile(Q(fileName));
        else if (!folder.empty())
            dialog.setDirectory(Q(folder));
        // On cancel the caller's fileName and fileType stay untouched.
        if (!dialog.Execute() || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().first().toStdU16String();
        const qsizetype type = names.indexOf(dialog.selectedNameFilter());
        // The filter's position is the file type, so the filters must keep the order of the type
        // numbers. Position 1 gives type 1 if below pftDetect; a filter not found (-1) or a
        // position from pftDetect up gives pftDetect.
        fileType = type >= 0 && type < pftDetect ? int32_t(type) : int32_t(pftDetect);
        return true;
    }
};

// Static storage keeps the address in the slot valid after the installing function returns.
ProgramBulletChooserDialogs programDialogs;

} // namespace

void InstallProgramBulletChoosers()
{
    BulletChooserDialogsSlot().Install(&programDialogs);
}

void RemoveProgramBulletChoosers()
{
    BulletChooserDialogsSlot().Install(nullptr);
}
