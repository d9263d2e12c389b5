/*
 * Checks how a THotKeyManager writes its key bindings and lists to settings, reads them back, and
 * searches the lists. An in-memory store takes the place of real settings, so tests can compare
 * the exact stored text or plant damaged text before a read. Command overrides travel as
 * hex-encoded words, and the other lists as tab-separated lines joined by "||". Most checks read
 * into a new manager, so that whatever it holds afterwards came from the store or from the
 * built-in tables.
 */
#include "HotKeyTestSupport.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "embedded/CommandIds.h"
#include "foundation/TMemory.h"
#include "foundation/settings/TSettingsStorage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Settings held in memory, keyed by section and name.
class MemorySettings : public TSettingsStorage
{
public:
    // The section stays in force for later reads and writes, so it has to be selected before them.
    void SelectSection(std::string_view name) override { section_ = name; }
    AnsiString ReadString(std::string_view name, std::string_view def) override
    {
        // Looks up with find, because operator[] would add an entry on a mere read and spoil
        // comparisons of the whole map. The default is returned just for a name that was never
        // stored; a stored empty string comes back as empty.
        auto it = values.find(Name(name));
        return it == values.end() ? AnsiString(def) : it->second;
    }
    void WriteString(std::string_view name, std::string_view value) override
    {
        values[Name(name)] = value;
    }

    std::map<AnsiString, AnsiString> values;

private:
    AnsiString Name(std::string_view name) const { return section_ + "/" + AnsiString(name); }
    AnsiString section_;
};

} // namespace

TEST(HotKeySettings, UnchangedTablesWriteTheTrailerAlone)
{
    THotKeyManager m;
    MemorySettings settings;
    m.WriteSettings(settings);
    // Comparing the whole map also proves that empty lists leave no entries behind.
    EXPECT_EQ(settings.values,
              (std::map<AnsiString, AnsiString>{{"General/HotKeyOverridesEx", "00000000"}}));

    THotKeyManager back;
    // This override exists before the read and must be gone after it: reading replaces the
    // overrides rather than adding to them.
    back.AddKey(kCmdSaveDocument, Key(kCtrl, 'Q'));
    back.ReadSettings(settings);
    EXPECT_EQ(OverrideWords(back), std::vector<int32_t>{0});
    EXPECT_EQ(back.CommandOfKey(Key(kCtrl, 'S')), kCmdSaveDocument);
}

TEST(HotKeySettings, OverridesAndListsRoundTrip)
{
    THotKeyManager m;
    // Ctrl+S moves from Save to Bold, so both commands differ from the defaults and both get a
    // record.
    m.RemoveKey(kCmdSaveDocument, Key(kCtrl, 'S'));
    m.AddKey(kCmdBold, Key(kCtrl, 'S'));
    m.SetComplexHotKey(kComplexFontName, "Liberation Sans", Key(kCtrl | kAlt, 'L'));
    m.SetComplexHotKey(kComplexFontSize, "24", Key(kCtrl | kAlt, '2'));
    m.SetComplexHotKey(kComplexFontColor, "-16777216", Key(kCtrl | kAlt, 'A'));
    m.SymbolHotKeys = {"Symbol\t169\t1234", "DejaVu Sans\t8364\t5678"};
    m.FavSymbols = {"Symbol\t169"};
    MemorySettings settings;
    m.WriteSettings(settings);

    // Little-endian int32 words, two lowercase digits per byte.
    EXPECT_EQ(settings.values["General/HotKeyOverridesEx"], "582f0000"
                                                            "02000000"
                                                            "04420000"
                                                            "04530000"
                                                            "b4000000"
                                                            "01000000"
                                                            "00710000"
                                                            "00000000");
    EXPECT_EQ(settings.values["General/ComplexCmdHotKeys0"],
              "Liberation Sans\t" + std::to_string(Key(kCtrl | kAlt, 'L')));
    EXPECT_EQ(settings.values["General/ComplexCmdHotKeys2"],
              "-16777216\t" + std::to_string(Key(kCtrl | kAlt, 'A')));
    // The digit in the name is the index of the list; list 3 got no line, so nothing is written
    // for it.
    EXPECT_EQ(settings.values.count("General/ComplexCmdHotKeys3"), 0u);
    EXPECT_EQ(settings.values["General/SymbolHotKeys"],
              "Symbol\t169\t1234||DejaVu Sans\t8364\t5678");

    THotKeyManager back;
    back.ReadSettings(settings);
    EXPECT_EQ(OverrideWords(back), OverrideWords(m));
    EXPECT_EQ(back.ComplexHotKeys, m.ComplexHotKeys);
    EXPECT_EQ(back.SymbolHotKeys, m.SymbolHotKeys);
    EXPECT_EQ(back.FavSymbols, m.FavSymbols);
    EXPECT_EQ(back.CommandOfKey(Key(kCtrl, 'S')), kCmdBold);
}

TEST(HotKeySettings, DamagedValuesKeepWhatIsSound)
{
    struct Case
    {
        const char *stored;
        std::vector<int32_t> words;
    };
    // Expected words are command, count, keys and the closing 0. In the fourth case three bytes
    // remain after the count, which is less than one word, so the count of 1 drops to 0. A count
    // of 5 followed by 0x71, 0x0453 and a zero word becomes 2, because the zero is not taken as a
    // key. The count ffffffff is -1 and becomes 0.
    const Case cases[] = {
        {"", {0}},
        {"zz", {0}},
        // Decoding stops at the first character that is not a digit.
        {"b4000000010000007100000000000000xyz", {180, 1, 0x71, 0}},
        {"b400000001000000710000", {180, 0, 0}},
        // A count past the end is cut to the keys that are there.
        {"b4000000ff00000071000000", {180, 1, 0x71, 0}},
        {"b400000005000000710000005304000000000000", {180, 2, 0x71, 0x0453, 0}},
        {"b4000000ffffffff71000000", {180, 0, 0}},
        // A second record of the same command is dropped.
        {"b40000000100000071000000b4000000000000000000000", {180, 1, 0x71, 0}},
    };
    for (const Case &c : cases) {
        MemorySettings settings;
        settings.values["General/HotKeyOverridesEx"] = c.stored;
        THotKeyManager m;
        m.ReadSettings(settings);
        EXPECT_EQ(OverrideWords(m), c.words) << c.stored;
    }
}

TEST(HotKeySettings, DamagedListLinesAreDroppedOthersKept)
{
    MemorySettings settings;
    // Arial and Carlito survive. The lines between them lack a name, lack a key, or have a key
    // that is not a number.
    settings.values["General/ComplexCmdHotKeys0"] =
        "Arial\t100||\t200||Times||Courier\tx||Carlito\t300";
    // In the size list the parameter must be a number too, so "big" is dropped although its key is
    // sound.
    settings.values["General/ComplexCmdHotKeys1"] = "24\t100||big\t200";
    // Codes 169 and 65535 are accepted while 31 is too low; the other dropped lines have no font
    // or no key. Among the favourites below, 70000 is too high.
    settings.values["General/SymbolHotKeys"] =
        "Symbol\t169\t1||Symbol\t31\t2||\t169\t3||Symbol\t169||Wingdings\t65535\t4";
    settings.values["General/FavSymbols"] = "Symbol\t169||Symbol\t70000";
    THotKeyManager m;
    m.ReadSettings(settings);
    EXPECT_EQ(m.ComplexHotKeys[0], (TTextLines{"Arial\t100", "Carlito\t300"}));
    EXPECT_EQ(m.ComplexHotKeys[1], TTextLines{"24\t100"});
    EXPECT_TRUE(m.ComplexHotKeys[2].empty());
    EXPECT_EQ(m.SymbolHotKeys, (TTextLines{"Symbol\t169\t1", "Wingdings\t65535\t4"}));
    EXPECT_EQ(m.FavSymbols, TTextLines{"Symbol\t169"});
}

TEST(HotKeyLists, ComplexAndSymbolLookupsSearchFromTheLastLine)
{
    THotKeyManager m;
    m.SetComplexHotKey(kComplexFontName, "Arial", 11);
    m.SetComplexHotKey(kComplexFontSize, "24", 12);
    m.SetComplexHotKey(kComplexFontSize, "24", 13);
    m.SetComplexHotKey(kComplexHighlight, "-16777216", 11);
    int32_t line = 0;
    EXPECT_EQ(m.FindComplexHotKey(kComplexFontName, "Arial", line), 11u);
    EXPECT_EQ(line, 0);
    // Font names are compared with case, and a miss returns key 0 and sets the line to -1 instead
    // of leaving the old index. Sizes are compared as numbers, so "024" finds "24".
    EXPECT_EQ(m.FindComplexHotKey(kComplexFontName, "arial", line), 0u);
    EXPECT_EQ(line, -1);
    EXPECT_EQ(m.FindComplexHotKey(kComplexFontSize, "024", line), 13u);
    EXPECT_EQ(line, 1);

    int32_t list = -1;
    AnsiString param;
    // Key 11 stands in both the font name and the highlight list; the font name list wins. The
    // result is the line within the list, and the list itself comes back through the second
    // argument.
    EXPECT_EQ(m.FindComplexCommandByKey(11, list, param), 0);
    EXPECT_EQ(list, kComplexFontName);
    EXPECT_EQ(param, "Arial");
    EXPECT_EQ(m.FindComplexCommandByKey(13, list, param), 1);
    EXPECT_EQ(param, "24");
    EXPECT_EQ(m.FindComplexCommandByKey(99, list, param), -1);

    m.SymbolHotKeys = {"Symbol\t169\t7", "Symbol\t169\t8", "Symbol\t174\t9"};
    EXPECT_EQ(m.GetSymbolHotKey("Symbol", 169, line), 8u);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(m.GetSymbolHotKey("Symbol", 170, line), 0u);
    EXPECT_EQ(line, -1);
    int32_t code = 0;
    AnsiString font;
    EXPECT_EQ(m.FindSymbolByKey(9, code, font), 2);
    EXPECT_EQ(code, 174);
    EXPECT_EQ(font, "Symbol");
    EXPECT_EQ(m.FindSymbolByKey(10, code, font), -1);
}
