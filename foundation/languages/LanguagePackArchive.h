#pragma once
// The reader of a language pack's ZIP file: the pack stays open for reading while the
// program runs and its members are extracted when asked for.
#include "foundation/languages/LanguagePack.h"

#include <memory>

// nullptr when the file cannot be opened.
std::unique_ptr<TLanguagePackArchive> OpenZipLanguagePack(const WideString &pack);
