#pragma once
// What the paragraph word lists ask of the spell checker: the form under which a word is
// kept and the check that decides whether a leading apostrophe belongs to a word.
// Optional: the null object has no checker, so words stay as written and no apostrophe
// is removed.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

class WordForms
{
public:
    virtual ~WordForms() = default;
    virtual bool HasChecker(TDoc &, int32_t /*language*/) { return false; }
    virtual bool CheckWord(TDoc &, const WideString &, int32_t /*language*/) { return false; }
    virtual WideString SpellcheckWordForm(TDoc &, const WideString &word, int32_t /*language*/)
    {
        return word;
    }
};

ServiceSlot<WordForms> &WordFormsSlot();
WordForms &GetWordForms();
