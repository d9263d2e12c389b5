/*
 * Builds the RTF by cycling through four fixed sentences behind one header, so a given size yields
 * the same bytes on every run.
 */
#pragma once
// A document of plain formatted prose as RTF, the reading and saving benchmarks' input.
#include <cstddef>
#include <string>

constexpr size_t kProseRtfSize = 10 * 1024 * 1024;

// The size is a lower bound: the loop stops after the sentence that reaches it, and the closing
// characters come on top. A paragraph ends after 12 sentences, three rounds of the four.
inline std::string MakeProseRtf(size_t size)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times "
                      "New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\\uc1\\pard\\f0\\fs24 ";
    static const char *const sentences[] = {
        "The quick brown fox jumps over the lazy dog, and the dog does not mind at all. ",
        "{\\b Bold words} stand beside {\\i italic ones} and a caf\\'e9 with a na\\'efve menu. ",
        "Numbers like 1,234.56 and quotes \\ldblquote like these\\rdblquote\\~keep their "
        "place. ",
        "A longer clause follows here\\emdash with a dash\\emdash before the sentence ends. "};
    size_t i = 0;
    while (rtf.size() < size) {
        rtf += sentences[i % 4];
        if (++i % 12 == 0)
            rtf += "\\par\r\n\\pard\\f0\\fs24 ";
    }
    return rtf + "\\par}";
}
