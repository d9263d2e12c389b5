#pragma once
// The lexicons in memory by file path, so that a file named by several configurations is
// loaded once; the last spell checker to release one writes it (when changed) and frees it.
#include "proofing/TSpellcheckLexicon.h"

#include <map>
#include <memory>

class LexiconRegistry
{
public:
    // The registered lexicon of that path, or nullptr.
    TSpellcheckLexicon *Find(const WideString &path) const;
    // Registers a new lexicon (its path not registered yet) and takes a reference.
    TSpellcheckLexicon *Add(TSpellcheckLexicon lexicon);
    // Drops a reference; at none the lexicon is written when changed and freed. A failed
    // write is reported once through the spell questions.
    void Release(TSpellcheckLexicon *lexicon);
    size_t Count() const { return lexicons_.size(); }

private:
    std::map<WideString, std::unique_ptr<TSpellcheckLexicon>> lexicons_;
};

// Writes a changed lexicon and reports a failure through the spell questions.
void SaveLexiconReporting(TSpellcheckLexicon &lexicon);
