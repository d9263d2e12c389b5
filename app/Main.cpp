// Entry point.
#include "app/wiring/ProgramMain.h"
#include "platform/Unicode.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QM_VERSION);
    // The program's own file, whatever name it was started by.
    std::vector<WideString> arguments{QCoreApplication::applicationFilePath().toStdU16String()};
    for (int i = 1; i < argc; ++i)
        arguments.push_back(platform::Utf8ToWide(argv[i]));
    return ProgramMain(arguments);
}
