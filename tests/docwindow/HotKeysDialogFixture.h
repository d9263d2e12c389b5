#pragma once
// The hot key dialogs in tests: a hot key manager whose command names are the program's
// own (read from the command table in resources/), a small Format Palette at the seam the
// palette will fill, and the dialog's questions answered by a script that records their
// texts.
#include "FormHotKeys.h"
#include "HotKeyTestSupport.h"
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/hotkeys/THotKeysModel.h"
#include "foundation/ModalResult.h"
#include "tests/support/GuiApp.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Names from the same "id~name" table the program is built with.
class TableCommandNames : public RecordingCommands
{
public:
    TableCommandNames()
    {
        std::ifstream table(QM_TEST_DATA_DIR "/../../resources/Commands.txt");
        std::string line;
        while (std::getline(table, line)) {
            const size_t tilde = line.find('~');
            if (!line.empty() && line[0] != ';' && tilde != std::string::npos)
                names_[std::stoi(line.substr(0, tilde))] = line.substr(tilde + 1);
        }
    }
    AnsiString CommandPlainName(int32_t id) override
    {
        auto it = names_.find(id);
        return it == names_.end() ? AnsiString() : it->second;
    }

private:
    std::map<int32_t, AnsiString> names_;
};

struct PaletteItem
{
    AnsiString Name;
    THotKeyValue Key = 0;
};

// Only the Format Palette answers beyond the window's targets.
class PaletteTargets : public FormTargets
{
public:
    int32_t FindFormatPaletteItem(THotKeyValue value) override
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Key == value)
                return static_cast<int32_t>(i);
        return -1;
    }
    int32_t FormatPaletteItemCount() override { return static_cast<int32_t>(items.size()); }
    THotKeyValue FormatPaletteItemKey(int32_t i) override { return items[i].Key; }
    AnsiString FormatPaletteItemName(int32_t i) override { return items[i].Name; }
    void SetFormatPaletteItemKey(int32_t i, THotKeyValue key) override { items[i].Key = key; }

    std::vector<PaletteItem> items;
};

class HotKeysDialogFixture : public ::testing::Test
{
protected:
    HotKeysDialogFixture()
    {
        EnsureGuiApp();
        manager.Connect(&names, &palette);
    }

    // Every question is answered with `answer` (Yes unless a test says otherwise); its text,
    // and the text of every refusal, is kept in `asked`.
    std::vector<AnsiString> asked;
    int32_t answer = mrYes;
    HotKeysQuestions questions{[this](const AnsiString &refusal) { asked.push_back(refusal); },
                               [this](const AnsiString &question) {
                                   asked.push_back(question);
                                   return answer == mrYes;
                               }};
    TableCommandNames names;
    PaletteTargets palette;
    THotKeyManager manager;
};
