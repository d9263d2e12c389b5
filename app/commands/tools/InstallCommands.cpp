#include "app/commands/tools/InstallCommands.h"

#include "app/instance/CommandLine.h"
#include "app/instance/OtherInstances.h"
#include "app/shell/TMainForm.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/Shell.h"
#include "foundation/TempFiles.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "platform/SystemFolders.h"
#include "platform/Unicode.h"
#include "services/dialogs/TInstallToForm.h"
#include "services/updates/Installer.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <filesystem>

namespace {

constexpr char kRunningInstances[] = "There are running instances of Quillmar Word Processor on "
                                     "your computer.\rPlease close them first.";
constexpr char kRemoveQuestion[] =
    "Are you sure that you want to completely remove Quillmar Word Processor from your computer?";
constexpr char kUninstalled[] = "Uninstallation complete.\rYou might need to remove the following "
                                "folder manually:\r\r%s";
constexpr int kIconSize = 256;

AnsiString Slash(AnsiString folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

TInstallPaths ProgramInstallPaths()
{
    TInstallPaths paths;
    paths.executable = platform::WideToUtf8(GetProgramLocation().programPath);
    paths.userDataFolder = platform::WideToUtf8(GetProgramFolder(kUserDataFolder));
    paths.qmrDat = platform::WideToUtf8(GetProgramFolder(kUserAppDataFolder)) + "qmr.dat";
    paths.settingsFile = platform::WideToUtf8(MakeTempFileNameOfKind(0));
    const AnsiString documents = platform::DocumentsFolder();
    paths.targetDataFolder =
        Slash(documents.empty() ? platform::UserDataFolder() : documents) + "Quillmar/";
    paths.targetAppData = Slash(platform::UserConfigFolder()) + "Quillmar/";
    paths.dataHome = Slash(platform::UserDataFolder());
    paths.applications = paths.dataHome + "applications/";
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    paths.desktop = Slash(desktop.isEmpty() ? platform::DocumentsFolder() : desktop.toStdString());
    return paths;
}

// The program's picture for the desktop: a lettered tile.
AnsiString IconPng()
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x2F, 0x5D, 0xA8));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(8, 8, kIconSize - 16, kIconSize - 16), 40, 40);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(180);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Q"));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

bool WriteSettingsTo(const AnsiString &path)
{
    SettingsFileSwitches switches;
    switches.fileName = platform::Utf8ToWide(path);
    return static_cast<bool>(GetOptionsHolder().SaveSettings(switches));
}

} // namespace

void RunInstallWizard()
{
    InstallToHooks hooks;
    hooks.portableSource = GetProgramLocation().portableMode;
    hooks.installPrefix = platform::InstallPrefix();
    hooks.proposedFolder = Slash(platform::UserDataFolder()) + "Quillmar";
    hooks.paths = ProgramInstallPaths();
    hooks.otherInstancesRunning = OtherInstancesRunning;
    hooks.ask = [](const AnsiString &text, uint8_t kind, uint16_t buttons) {
        return ShowMessageBox(text, kind, TMsgDlgButtons(buttons));
    };
    hooks.writeSettings = WriteSettingsTo;
    hooks.iconPng = IconPng;
    hooks.showInFileManager = [](const AnsiString &, const AnsiString &file) {
        ShowInExplorer(platform::Utf8ToWide(file));
    };
    TInstallToForm form(hooks, GetMainForm());
    form.exec();
    std::error_code ignored;
    std::filesystem::remove(hooks.paths.settingsFile, ignored);
}

void RunUninstallFromCommandLine()
{
    if (OtherInstancesRunning()) {
        ShowErrorMessage(kRunningInstances);
        return;
    }
    if (!AskYesNo(kRemoveQuestion))
        return;
    const TInstallPaths paths = ProgramInstallPaths();
    UninstallResult result;
    const Status removed =
        Uninstall(platform::WideToUtf8(GetProgramLocation().programFolder), paths, result);
    if (!removed) {
        std::vector<AnsiString> args;
        for (const WideString &arg : removed.message().args)
            args.push_back(platform::WideToUtf8(arg));
        ShowErrorMessage(FormatUIText(removed.message().textId, args));
        return;
    }
    AnsiString text = kUninstalled;
    text.replace(text.find("%s"), 2, platform::WideToUtf8(GetProgramFolder(kUserDataFolder)));
    ShowInfoMessage(text);
}
