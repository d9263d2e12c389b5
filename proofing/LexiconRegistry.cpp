/*
 * Owns the lexicons and frees each with its last reference. Find takes no reference while Add
 * does, so a caller sharing a found lexicon must count itself before it may call Release.
 */
#include "proofing/LexiconRegistry.h"

#include "proofing/SpellQuestions.h"

TSpellcheckLexicon *LexiconRegistry::Find(const WideString &path) const
{
    auto it = lexicons_.find(path);
    return it == lexicons_.end() ? nullptr : it->second.get();
}

TSpellcheckLexicon *LexiconRegistry::Add(TSpellcheckLexicon lexicon)
{
    // Copied first, because the lexicon is moved from below.
    const WideString path = lexicon.Path();
    auto &slot = lexicons_[path];
    slot = std::make_unique<TSpellcheckLexicon>(std::move(lexicon));
    slot->AddReference();
    return slot.get();
}

void LexiconRegistry::Release(TSpellcheckLexicon *lexicon)
{
    if (lexicon == nullptr || lexicon->Release() > 0)
        return;
    // Must precede the erase, which destroys the lexicon.
    SaveLexiconReporting(*lexicon);
    lexicons_.erase(lexicon->Path());
}

void SaveLexiconReporting(TSpellcheckLexicon &lexicon)
{
    if (!lexicon.SaveIfChanged().ok())
        GetSpellQuestions().ShowError(kErrorWritingLexicon, lexicon.Path());
}
