#pragma once
// The settings store on a text file in INI form. A file is opened either for reading,
// when it is loaded at once, or for writing, when every value is appended to a buffer
// that Save writes out as the whole new file.
#include "foundation/TMemory.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Status.h"

#include <map>
#include <utility>

// One section of a file opened for reading.
class TIniFileGroup
{
public:
    void AddLine(AnsiString line) { lines_.push_back(std::move(line)); }
    // Splits the lines at their first "=" (a line without one is dropped) and sorts the keys.
    void Build();
    // The value of the first line with that key in file order, or null.
    const AnsiString *Find(std::string_view key) const;
    // Every key with its value, in file order.
    std::vector<std::pair<AnsiString, AnsiString>> Lines() const;

private:
    std::vector<AnsiString> lines_;
    std::vector<std::pair<AnsiString, size_t>> keys_; // sorted by byte value; index of the value
    std::vector<AnsiString> values_;                  // in file order
};

class TIniFile : public TSettingsStorage
{
public:
    // A file that is missing, unreadable or larger than 64 MB reads as empty.
    TIniFile(WideString path, bool writeMode);

    void SelectSection(std::string_view name) override;
    bool ReadBool(std::string_view name, bool def) override;
    int32_t ReadInteger(std::string_view name, int32_t min, int32_t max, int32_t def) override;
    AnsiString ReadString(std::string_view name, std::string_view def) override;
    void WriteBool(std::string_view name, bool value) override;
    void WriteInteger(std::string_view name, int32_t value) override;
    void WriteString(std::string_view name, std::string_view value) override;
    std::vector<AnsiString> SectionNames() const override;
    std::vector<std::pair<AnsiString, AnsiString>>
    SectionLines(std::string_view name) const override;

    // Write mode: replaces the file as a whole, with the UTF-8 byte-order mark only when a
    // byte is 0x80 or above. A failure leaves the old file as it was. Destroying the store
    // writes nothing.
    Status Save();

    const WideString &Path() const { return path_; }

private:
    void Load();
    void Parse(std::string_view text);
    void AppendLine(std::string_view a, std::string_view b = {}, std::string_view c = {});

    WideString path_;
    bool writeMode_;
    std::map<AnsiString, TIniFileGroup, std::less<>> sections_;
    const TIniFileGroup *current_ = nullptr;
    TMemory buffer_;
    int32_t lastHeaderStart_ = -1; // while the last line written is a section header
    AnsiString writingSection_;    // the section the lines written go to
};
