// Entry point. Until the main window exists no display is needed.
#include "app/ProgramMain.h"
#include "platform/Unicode.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The program's own file, whatever name it was started by.
    std::vector<WideString> arguments{QCoreApplication::applicationFilePath().toStdU16String()};
    for (int i = 1; i < argc; ++i)
        arguments.push_back(platform::Utf8ToWide(argv[i]));
    return ProgramMain(arguments, QM_VERSION);
}
