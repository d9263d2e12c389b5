#pragma once
// Settings files for the AutoCorrect tests: an INI text written to a private folder and
// opened for reading, and a store written to text.
#include "foundation/settings/TIniFile.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

// The store as the manager asks for it.
inline std::function<TSettingsStorage &()> StoreOf(TSettingsStorage &store)
{
    return [&store]() -> TSettingsStorage & { return store; };
}

class TestSettingsFolder
{
public:
    std::unique_ptr<TIniFile> Read(const std::string &text)
    {
        const QString path = dir_.filePath("read.ini");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        return std::make_unique<TIniFile>(path.toStdU16String(), false);
    }
    std::unique_ptr<TIniFile> Write()
    {
        return std::make_unique<TIniFile>(dir_.filePath("write.ini").toStdU16String(), true);
    }
    // The written file read back as a store.
    std::unique_ptr<TIniFile> Saved(TIniFile &written)
    {
        EXPECT_TRUE(written.Save());
        return std::make_unique<TIniFile>(dir_.filePath("write.ini").toStdU16String(), false);
    }

private:
    QTemporaryDir dir_;
};
