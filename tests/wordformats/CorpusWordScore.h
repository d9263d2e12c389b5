#pragma once
// The corpus's text comparison: the F1 of two texts' words, taken as the reference scorer
// takes them (NFKC, lower case, byte-order marks and list labels at line starts left out).
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>

inline std::map<QString, int> CorpusWords(const QString &source)
{
    QString text = source.normalized(QString::NormalizationForm_KC).toLower();
    text.remove(QChar(0xFEFF));
    static const QRegularExpression label(
        R"((?m)^\s*(\(?[0-9]{1,3}[.)]|\(?[ivxlcdm]{1,5}[.)]|[a-z][.)])\s+)",
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression word(R"(\w+)", QRegularExpression::UseUnicodePropertiesOption);
    text.replace(label, QString());
    std::map<QString, int> words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        ++words[it.next().captured()];
    return words;
}

inline double CorpusWordScore(const QString &reference, const QString &ours)
{
    const std::map<QString, int> expected = CorpusWords(reference);
    const std::map<QString, int> found = CorpusWords(ours);
    int common = 0, expectedCount = 0, foundCount = 0;
    for (const auto &[w, n] : expected) {
        expectedCount += n;
        if (const auto it = found.find(w); it != found.end())
            common += std::min(n, it->second);
    }
    for (const auto &[w, n] : found)
        foundCount += n;
    if (expectedCount == 0 && foundCount == 0)
        return 1;
    if (common == 0)
        return 0;
    const double p = double(common) / foundCount, r = double(common) / expectedCount;
    return 2 * p * r / (p + r);
}
