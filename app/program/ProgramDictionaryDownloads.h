#pragma once
// The program's dictionary-download queue and its offer runs: asked with a question,
// fetched from the product web server (the setting General/WebServer, empty by default)
// with the progress on the status bar, installed into the spellcheck folder, and the
// spell checkers rescanned afterwards.
#include "proofing/dictionaries/DictionaryDownloads.h"

DictionaryDownloadQueue &ProgramDictionaryDownloads();
// The product web server's address; empty when none is set.
AnsiString ProductWebServer();
// OfferDictionaryDownloads: true when a package was installed.
bool OfferDictionaryDownloads(bool silent);
