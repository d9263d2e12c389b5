#pragma once
// Tables of settings keys bound to the members of an option record: each row names the
// key, its default, its range and when it is written, so that one reader and one writer
// serve every section. Integers outside their range are clamped as the store clamps them
// (a stored value equal to the default is never clamped).
#include "foundation/settings/OptionRecords.h"
#include "foundation/settings/TSettingsStorage.h"

#include <climits>
#include <span>

enum class WhenWritten
{
    Always,
    NotDefault,
};

template <class R> struct IntKey
{
    const char *name;
    int32_t R::*field;
    int32_t def;
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;
    WhenWritten when = WhenWritten::NotDefault;
};

// Up to four bytes packed in one integer; min, max and def are packed the same way.
template <class R> struct PackedKey
{
    const char *name;
    PackedBytes R::*field;
    int32_t count;
    uint32_t min;
    uint32_t max;
    uint32_t def;
};

// Text keys are written when they differ from their default (an empty default: when not
// empty); a path is stored in its relocatable form.
template <class R> struct WideKey
{
    const char *name;
    WideString R::*field;
    const char16_t *def = u"";
    bool isPath = false;
};

template <class R> struct AnsiKey
{
    const char *name;
    AnsiString R::*field;
    const char *def = "";
};

template <class R>
void ReadKeys(TSettingsStorage &store, R &record, std::span<const IntKey<R>> keys)
{
    for (const IntKey<R> &key : keys)
        record.*key.field = store.ReadInteger(key.name, key.min, key.max, key.def);
}

template <class R>
void WriteKeys(TSettingsStorage &store, const R &record, std::span<const IntKey<R>> keys)
{
    for (const IntKey<R> &key : keys)
        if (key.when == WhenWritten::Always || record.*key.field != key.def)
            store.WriteInteger(key.name, record.*key.field);
}

PackedBytes ReadPackedKey(TSettingsStorage &store, const char *name, int32_t count, uint32_t min,
                          uint32_t max, uint32_t def);
void WritePackedKey(TSettingsStorage &store, const char *name, const PackedBytes &bytes,
                    int32_t count, uint32_t def);

template <class R>
void ReadKeys(TSettingsStorage &store, R &record, std::span<const PackedKey<R>> keys)
{
    for (const PackedKey<R> &key : keys)
        record.*key.field = ReadPackedKey(store, key.name, key.count, key.min, key.max, key.def);
}

template <class R>
void WriteKeys(TSettingsStorage &store, const R &record, std::span<const PackedKey<R>> keys)
{
    for (const PackedKey<R> &key : keys)
        WritePackedKey(store, key.name, record.*key.field, key.count, key.def);
}

template <class R>
void ReadKeys(TSettingsStorage &store, R &record, std::span<const WideKey<R>> keys)
{
    for (const WideKey<R> &key : keys)
        record.*key.field =
            key.isPath ? store.ReadPath(key.name) : store.ReadWideStrDef(key.name, key.def);
}

template <class R>
void WriteKeys(TSettingsStorage &store, const R &record, std::span<const WideKey<R>> keys)
{
    for (const WideKey<R> &key : keys) {
        if (key.isPath)
            store.WritePath(key.name, record.*key.field);
        else
            store.WriteWideStrDef(key.name, record.*key.field, key.def);
    }
}

template <class R>
void ReadKeys(TSettingsStorage &store, R &record, std::span<const AnsiKey<R>> keys)
{
    for (const AnsiKey<R> &key : keys)
        record.*key.field = store.ReadString(key.name, key.def);
}

template <class R>
void WriteKeys(TSettingsStorage &store, const R &record, std::span<const AnsiKey<R>> keys)
{
    for (const AnsiKey<R> &key : keys)
        store.WriteStrDef(key.name, record.*key.field, key.def);
}

// Lists stored as one value joined with "||".
std::vector<AnsiString> SplitStoredList(std::string_view text);
AnsiString JoinStoredList(const std::vector<AnsiString> &items);
std::vector<WideString> ReadWideList(TSettingsStorage &store, const char *name);
void WriteWideList(TSettingsStorage &store, const char *name, const std::vector<WideString> &items);
