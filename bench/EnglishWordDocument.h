/*
 * Fills a document with text that is the same on every run, so that timings can be compared. Words
 * are picked by their running number from a fixed list, joined into one string a paragraph and
 * appended after a language code. One word in each paragraph goes through the misspelling function
 * first. The document passed in should be new and empty, since its first paragraph is filled in
 * place and the others are appended.
 */
#pragma once
// A generated 1,000-page document of common English words (500 a page, 100 a paragraph),
// about 1 % of them misspelt, for the proofing benchmarks.
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"

#include <iterator>
#include <string>
#include <utility>

constexpr int kEnglishWordPages = 1000;
constexpr int kEnglishWordsPerPage = 500;
constexpr int kEnglishWordsPerParagraph = 100;

inline const char16_t *const kEnglishWords[] = {
    u"the",        u"of",        u"and",      u"to",      u"in",        u"is",        u"was",
    u"that",       u"for",       u"with",     u"as",      u"his",       u"they",      u"at",
    u"be",         u"this",      u"from",     u"have",    u"word",      u"but",       u"what",
    u"some",       u"other",     u"were",     u"which",   u"their",     u"time",      u"will",
    u"way",        u"about",     u"many",     u"then",    u"them",      u"would",     u"write",
    u"like",       u"these",     u"long",     u"make",    u"thing",     u"look",      u"more",
    u"could",      u"people",    u"water",    u"number",  u"sound",     u"place",     u"years",
    u"little",     u"work",      u"know",     u"house",   u"world",     u"country",   u"question",
    u"government", u"important", u"children", u"between", u"different", u"something", u"following",
    u"mountain",   u"together",  u"beautiful"};

// Swaps the second and third letters, so "about" becomes "aobut". Words of one or two letters get
// a "q" instead, so "at" becomes "atq". A word with equal second and third letters, such as
// "look", would come back unchanged.
inline std::u16string MisspeltEnglishWord(std::u16string word)
{
    if (word.size() > 2)
        std::swap(word[1], word[2]);
    else
        word += u"q";
    return word;
}

inline void FillEnglishWordDocument(TDoc &doc)
{
    const size_t vocabulary = std::size(kEnglishWords);
    constexpr int kMisspeltEvery = 100;
    // Paragraphs start at multiples of 100, so the 38th word of each one is misspelt, 5,000 in
    // all. These word numbers are odd and the list has 66 entries, so only words at odd indexes
    // are hit, which leaves out "look" at 40.
    constexpr int kMisspeltAt = 37;
    for (int w = 0; w < kEnglishWordPages * kEnglishWordsPerPage; w += kEnglishWordsPerParagraph) {
        TPar &par = w == 0 ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
        par.AppendCode(caLanguage, 1033);
        std::u16string text;
        for (int i = w; i < w + kEnglishWordsPerParagraph; ++i) {
            // The unsigned product stays below 2^32 up to the last word, number 499,999. 7919
            // leaves 65 when divided by 66, so the list is walked backwards: "the", "beautiful",
            // "together", and so on, repeating after 66 words.
            std::u16string word = kEnglishWords[(i * 7919u) % vocabulary];
            text += (i % kMisspeltEvery == kMisspeltAt ? MisspeltEnglishWord(word) : word) + u" ";
        }
        par.AppendText(text);
        par.AppendCode(icSpecialChar, scParMark);
    }
}
