#pragma once
// The typed store of named sections holding named values through which every setting is
// read and written. The base class is the store used when there is no settings file:
// every read returns its default and every write is dropped.
#include "platform/StringTypes.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

class TSettingsStorage
{
public:
    TSettingsStorage() = default;
    TSettingsStorage(const TSettingsStorage &) = delete;
    TSettingsStorage &operator=(const TSettingsStorage &) = delete;
    virtual ~TSettingsStorage() = default;

    // The section named by the prefix followed by the name becomes the current one.
    virtual void SelectSection(std::string_view name);
    virtual bool ReadBool(std::string_view name, bool def);
    // A stored value other than the default is clamped to [min, max].
    virtual int32_t ReadInteger(std::string_view name, int32_t min, int32_t max, int32_t def);
    virtual AnsiString ReadString(std::string_view name, std::string_view def);
    virtual void WriteBool(std::string_view name, bool value);
    virtual void WriteInteger(std::string_view name, int32_t value);
    virtual void WriteString(std::string_view name, std::string_view value);

    // What a store read from a file holds, for passing sections on unchanged: the names of
    // its sections and the lines of one section in file order. A store without a file has
    // none.
    virtual std::vector<AnsiString> SectionNames() const { return {}; }
    virtual std::vector<std::pair<AnsiString, AnsiString>> SectionLines(std::string_view) const
    {
        return {};
    }

    // Balanced by the callers: push, select and read or write, pop.
    void PushSectionPrefix(std::string_view text);
    void PopSectionPrefix();

    int32_t ReadIntDef(std::string_view name, int32_t def);
    int32_t ReadInt(std::string_view name);
    AnsiString ReadStr(std::string_view name);
    // A key that is present with an empty value gives an empty text, not the default.
    WideString ReadWideStrDef(std::string_view name, const WideString &def);
    WideString ReadWideStr(std::string_view name);
    WideString ReadPath(std::string_view name);
    // Two hexadecimal digits per byte, high digit first, either case; empty gives no bytes.
    // Decoding stops at a character that is not a digit; the bytes after it are 0.
    std::vector<uint8_t> ReadHexBuffer(std::string_view name);
    // Decodes exactly 2 × size digits into the record, else copies the default record.
    void ReadHexRecord(std::string_view name, void *record, const void *defaultRecord,
                       int32_t size);
    // Up to four small values in one integer, byte 0 lowest; min, max and def are packed
    // the same way. Stops at the first null variable; a byte outside its range takes the
    // default's byte.
    void ReadPackedBytes(std::string_view name, std::initializer_list<uint8_t *> bytes,
                         uint32_t min, uint32_t max, uint32_t def);

    void WriteIntDef(std::string_view name, int32_t value, int32_t def);
    void WriteIntNonZero(std::string_view name, int32_t value);
    void WritePackedBytes(std::string_view name, std::initializer_list<uint8_t> bytes,
                          uint32_t def);
    void WriteWideStr(std::string_view name, const WideString &text);
    void WriteStrDef(std::string_view name, std::string_view text, std::string_view def);
    void WriteWideStrDef(std::string_view name, const WideString &text, const WideString &def);
    void WriteStrNonEmpty(std::string_view name, std::string_view text);
    void WriteWideStrNonEmpty(std::string_view name, const WideString &text);
    void WritePath(std::string_view name, const WideString &path);
    void WriteHexBuffer(std::string_view name, const void *bytes, int32_t length);

protected:
    const AnsiString &Prefix() const { return prefix_; }

private:
    AnsiString prefix_;
    std::vector<size_t> prefixStack_;
};
