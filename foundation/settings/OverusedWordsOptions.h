#pragma once
// Section "OverusedWords": the check's settings and the users' word lists of every
// language (key CustomData, a zlib block in hexadecimal). The stored block is parsed only
// when some language's data is first asked for; until then it is written back as read.
#include "foundation/languages/TOverusedWordsLangData.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSettingsStorage;

struct TOverusedWordsOptions
{
    int32_t Flags = 0;
    int32_t MinDistance = 0;
    int32_t SentSize = 0;
    std::vector<uint8_t> CustomData; // as stored, until parsed
    bool Parsed = false;
    std::vector<std::unique_ptr<TOverusedWords_LangData>> Languages;
};

void ReadOverusedWordsOptions(TSettingsStorage &store, TOverusedWordsOptions &options);
void WriteOverusedWordsOptions(TSettingsStorage &store, const TOverusedWordsOptions &options);

// The data of the language's primary language, made and loaded on first use.
// lastRunVersion: General/LastRunVer of the file read (older files hold 8-bit texts).
TOverusedWords_LangData &GetOverusedWordsData(TOverusedWordsOptions &options, int32_t language,
                                              int32_t lastRunVersion,
                                              const WideString &spellCheckFolder);
