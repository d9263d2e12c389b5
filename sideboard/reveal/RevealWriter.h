#pragma once
// The pen the formatting report is written with: catalogue templates filled with their
// arguments, links whose second number names a fragment of the report's table, icon
// links, group headings and the expandable fragment lists.
#include "sideboard/reveal/RevealReport.h"

#include <QString>

#include <memory>
#include <set>
#include <string>
#include <vector>

class TCompoundFragment;

// Glyphs of the shared strip.
enum TRevealGlyph : int32_t
{
    glSpellchecker = 14,
    glRemove = 15,
    glEdit = 16,
    glDelete = 17,
    glInclude = 18,
    glExpand = 19,
    glCollapse = 20,
};

class TRevealWriter
{
public:
    TRevealWriter(TDoc &doc, const TRevealSettings &settings, TRevealReport &report);

    TDoc &Doc() { return doc_; }
    const TRevealSettings &Settings() const { return settings_; }
    TRevealReport &Report() { return report_; }
    QString &Out() { return report_.Text; }

    // The catalogue text, its %s, %d and %g places filled in order.
    void Template(int32_t textId, const std::vector<QString> &args = {});
    static QString Filled(int32_t textId, const std::vector<QString> &args = {});
    // The fragment's index in the report's table, as link second numbers name it.
    int32_t FragmentNumber(const TRangeList &ranges);
    // "%d:%d" of a link's numbers.
    static QString Pair(int32_t number, int32_t second);
    // A no-break space and a link whose text is a glyph, with an optional hidden key.
    void IconLink(int32_t number, int32_t second, const QString &key, int32_t glyph);
    static QString IconLinkText(int32_t number, int32_t second, const QString &key, int32_t glyph);
    // The expand or collapse glyph, then, when the key is expanded, one numbered line per
    // range, each with the per-range icon link when one is given. Nothing under two ranges.
    void FragmentList(const TRangeList &ranges, const QString &key, int32_t perRangeLink,
                      bool trailingBreak, int32_t secondRangeLink = 0);
    // "#n" on its own indented line, linked with the two numbers.
    void FragmentNumberLine(int32_t link, int32_t second, int32_t number);
    bool KeyExpanded(const QString &key) const { return expandedKeys_.contains(key); }
    // The expand box link, the title and the colon when expanded.
    void GroupHeading(int32_t group, int32_t title);
    bool Expanded(int32_t group) const;
    // "fragment" or "fragments" by the range count.
    static QString FragmentWord(size_t count);
    // Scope-kind variant of a template with five (or, for the "includes" one, four).
    int32_t Variant(int32_t firstId) const { return firstId + report_.ScopeKind; }

private:
    TDoc &doc_;
    const TRevealSettings &settings_;
    TRevealReport &report_;
    std::set<QString> &expandedKeys_;
};

TRangeList RangesOf(const TCompoundFragment &fragment);
// A pooled fragment of the ranges; release it.
std::unique_ptr<TCompoundFragment> FragmentOf(const TRangeList &ranges);
bool SameRanges(const TRangeList &a, const TRangeList &b);
// Whole-text spaces become no-break spaces, so names do not wrap.
QString NoBreakBlanks(QString text);
