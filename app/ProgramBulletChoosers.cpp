/*
 * Supplies the dialogs behind the choice of a bullet: a character grid, a font dialog and a
 * picture file dialog, offered through one interface. A single static object serves them and is
 * reached through a shared slot, which the install function fills and the remove function clears.
 * The symbol and picture choosers run modally, write to the caller's variables only after
 * acceptance, and report a cancel as 0 or false.
 */
#include "app/ProgramBulletChoosers.h"

#include "dialogs/FormatDialogs.h"
#include "dialogs/TCharMap.h"
#include "foundation/PictureFileTypes.h"
#include "foundation/TFontManager.h"
#include "platform/SymbolEncoding.h"
#include "services/FileTypes.h"
#include "services/TExOpenDialog.h"
#include "sideboard/BulletChoosers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kBulletFontFlags = 5;
constexpr int32_t kBulletFontHelpContext = 9000;
constexpr int32_t kSymbolRows = 5;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// A character of any installed face, chosen in the grid the Symbols window uses.
class BulletSymbolDialog : public QDialog
{
public:
    BulletSymbolDialog(const WideString &face, char16_t start)
        : QDialog(QApplication::activeWindow())
    {
        setWindowTitle(QStringLiteral("Symbols & Characters"));
        fonts_ = new QComboBox;
        for (const TFontListEntry &entry : FontManager().FillFontList())
            fonts_->addItem(Q(entry.name));
        // A face that is not installed is added as an extra entry, so the bullet's present font
        // can still be shown. The match ignores case.
        if (fonts_->findText(Q(face), Qt::MatchFixedString) < 0)
            fonts_->addItem(Q(face));
        map_ = new TCharMap(kSymbolRows, nullptr);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(QStringLiteral("&Font:"));
        label->setBuddy(fonts_);
        layout->addWidget(label);
        layout->addWidget(fonts_);
        layout->addWidget(map_);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        map_->doubleClicked = [this] { accept(); };
        // Connected after the list is filled, so adding entries does not reload the grid. If the
        // wanted face is already current, setting the index sends no signal, which is why ShowFont
        // is also called directly.
        connect(fonts_, &QComboBox::currentTextChanged, this, [this] { ShowFont(); });
        fonts_->setCurrentIndex(fonts_->findText(Q(face), Qt::MatchFixedString));
        ShowFont();
        // A symbol font's bullet is stored in the symbol encoding; its grid shows the
        // Unicode characters the codes stand for.
        constexpr char16_t kSymbolArea = 0xF000;
        // The tries stop at the first code the grid accepts. A start of 0x00B7 is looked up as
        // 0x00B7, then as 0xF0B7, then as its Unicode counterpart.
        if (!map_->Select(start) && !map_->Select(kSymbolArea | start))
            map_->Select(platform::SymbolToUnicode(start));
    }

    WideString Face() const { return map_->FontName(); }
    // A code of the symbol fonts' private range as the byte code documents store.
    char16_t Chosen() const
    {
        return platform::SymbolAreaToByteCode(char16_t(map_->Grid().SelectedCode()));
    }

private:
    void ShowFont()
    {
        const WideString face = fonts_->currentText().toStdU16String();
        TFontManager &manager = FontManager();
        const ObjectHandle font = manager.FindFont(face);
        // A face unknown to the font manager gets an empty list of code points.
        map_->SetFontName(face,
                          font == kNoHandle ? std::vector<uint32_t>() : manager.CodePoints(font));
    }

    QComboBox *fonts_;
    TCharMap *map_;
};

class ProgramBulletChooserDialogs : public BulletChooserDialogs
{
public:
    bool SymbolsAvailable() const override { return true; }
    bool FontsAvailable() const override { return true; }
    char16_t ChooseSymbol(WideString &face, char16_t start) override
    {
        BulletSymbolDialog dialog(face, start);
        // Code 0 is treated like a cancel because 0 is also the return value for no choice; the
        // caller's face then stays unchanged.
        if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == 0)
            return 0;
        face = dialog.Face();
        return dialog.Chosen();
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
        // Labels and patterns alternate, so "A|*.a|B|*.b" becomes "A (*.a)" and "B (*.b)". The
        // bound i + 1 drops a last label that has no pattern.
        for (qsizetype i = 0; i + 1 < filters.size(); i += 2)
            names << filters[i] + QStringLiteral(" (") + filters[i + 1] + u')';
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names.value(pftDetect));
        if (!fileName.empty())
            dialog.selectFile(Q(fileName));
        else if (!folder.empty())
            dialog.setDirectory(Q(folder));
        if (!dialog.Execute() || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().first().toStdU16String();
        const qsizetype type = names.indexOf(dialog.selectedNameFilter());
        // The position of the filter doubles as the file type, so the filter order must match the
        // type numbers. A filter not found (-1), or one at pftDetect or beyond, gives pftDetect.
        fileType = type >= 0 && type < pftDetect ? int32_t(type) : int32_t(pftDetect);
        return true;
    }
};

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
