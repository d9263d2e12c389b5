/*
 * Turns index-entry fields into the sorted, grouped content of an index. PlanIndex drives it:
 * CollectEntries parses the field codes and keeps the entries that match the options, SortEntries
 * orders them level by level, and then each run of equal keys becomes one group whose text Locator
 * builds. Grouping compares neighbours only, so it depends on the sort having run first.
 * Formatting travels inside the texts as kIndexMarkup plus a code, which is why tabs in keys,
 * cross-references and bookmark names become blanks on the way in.
 */
#include "editing/fields/IndexEntries.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "editing/fields/FieldEvaluation.h"
#include "foundation/languages/LanguageTags.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kEnglishUs = 0x0409;
// The low ten bits of an LCID hold the primary language: 0x0409 & 0x3FF gives 9, English in
// whichever regional form.
constexpr int32_t kPrimaryLanguageMask = 0x3FF;
constexpr int32_t kEnglish = 9;
constexpr int32_t kFrench = 12;
constexpr char16_t kLevelSeparator = u':';

const char16_t kInvalidBookmark[] = u"Error: invalid bookmark \"%s\" in entry on page %d!";

WideString Markup(char16_t code)
{
    return WideString{kIndexMarkup, code};
}

QString ToQt(const WideString &text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// String sort, case-sensitive, punctuation counting, in the language of an LCID.
QCollator CollatorFor(int32_t language)
{
    const AnsiString tag = LanguageTagFromId(language);
    QCollator collator{QLocale(QString::fromStdString(tag))};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setIgnorePunctuation(false);
    collator.setNumericMode(false);
    return collator;
}

// Tabs of texts taken from the document would read as markup: they become blanks.
WideString WithoutMarkup(WideString text)
{
    std::replace(text.begin(), text.end(), kIndexMarkup, u' ');
    return text;
}

// Runs of colons shrink to one and colons at either end go, so ":a:::b:" becomes "a:b". A text of
// nothing but colons gives an empty key, and CollectEntries drops such entries.
WideString KeyOf(WideString text)
{
    // The search resumes at the colon just written, not behind it, so that this colon can pair
    // with the next one and longer runs shrink fully.
    for (size_t at = text.find(u"::"); at != WideString::npos; at = text.find(u"::", at))
        text.replace(at, 2, 1, kLevelSeparator);
    const size_t first = text.find_first_not_of(kLevelSeparator);
    if (first == WideString::npos)
        return {};
    const size_t last = text.find_last_not_of(kLevelSeparator);
    return WithoutMarkup(text.substr(first, last - first + 1));
}

WideString Lower(const WideString &text)
{
    const QString lower = ToQt(text).toLower();
    return WideString(reinterpret_cast<const char16_t *>(lower.utf16()), size_t(lower.size()));
}

struct Entry
{
    WideString Key;
    ObjectHandle Field = kNoHandle;
    int32_t Page = 0;
    TXEOptions Options;
    int32_t Order = 0; // in the document; entry codes at one position share it
};

// Returns the qualifying entries in reverse document order. With no bookmark in the options, or
// one that is not found, no position filter applies.
std::vector<Entry> CollectEntries(TDoc &doc, const TIndexOptions &options,
                                  const std::vector<TIndexEntryPage> &entries)
{
    TTextRange filter;
    bool filtered = false;
    if (!options.Bookmark.empty()) {
        UpdateFieldPositions(doc);
        const ObjectHandle bookmark = FindBookmark(doc, options.Bookmark);
        filtered = bookmark != kNoHandle && GetFieldRange(doc, bookmark, filter);
    }
    const WideString wantedType = Lower(options.EntryType);
    std::vector<Entry> found;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const TField *field = doc.Field(it->Entry);
        if (!field)
            continue;
        // Order counts from the front although the loop runs backwards: with five entries the
        // first one visited gets 5 - 0 - 1 = 4.
        Entry entry{{}, it->Entry, it->Page, {}, int32_t(entries.rend() - it) - 1};
        ParseXECode(field->CodeText, entry.Options);
        WideString type = Lower(entry.Options.EntryType);
        // The type "i." counts as no type, so such entries go into an index whose options name
        // none.
        if (type == u"i.")
            type.clear();
        if (type != wantedType)
            continue;
        TTextRange range;
        // The bookmark's range is half-open: an entry that starts exactly at its end stays out. An
        // entry without a range in the text is dropped here only while filtering.
        if (filtered &&
            (!GetFieldRange(doc, it->Entry, range) || ComparePos(range.Start, filter.Start) < 0 ||
             ComparePos(range.Start, filter.End) >= 0))
            continue;
        entry.Key = KeyOf(entry.Options.EntryText);
        if (!entry.Key.empty())
            found.push_back(std::move(entry));
    }
    return found;
}

void SortEntries(std::vector<Entry> &entries, int32_t language)
{
    const QCollator collator = CollatorFor(language);
    // The levels are split and converted once, not in each comparison. They stay indexed by the
    // original position, so the sort has to move indices and the entries follow afterwards.
    std::vector<std::vector<QString>> levels(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        for (const WideString &level : IndexKeyLevels(entries[i].Key))
            levels[i].push_back(ToQt(level));
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto &x = levels[a];
        const auto &y = levels[b];
        for (size_t l = 0; l < std::min(x.size(), y.size()); ++l)
            if (const int c = collator.compare(x[l], y[l]); c != 0)
                return c < 0;
        // When all shared levels compare equal the shorter key goes first, so "a" stands before
        // "a:b".
        return x.size() < y.size();
    });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (size_t i : order)
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

// Start and End are page indices, both included; equal values mean a single page. At and Order
// serve only to break ties in the sort.
struct PageRange
{
    int32_t Start = 0;
    int32_t End = 0;
    TTextPos At;
    int32_t Order = 0;
    bool Bold = false;
    bool Italic = false;
};

bool StartsWithWord(const WideString &text, std::u16string_view word)
{
    return text.size() >= word.size() && std::u16string_view(text).substr(0, word.size()) == word;
}

// "See " (English) or "Voir " (French) in italics.
WideString CrossReference(WideString text, int32_t language)
{
    text = WithoutMarkup(std::move(text));
    const int32_t primary = language & kPrimaryLanguageMask;
    const std::u16string_view word = primary == kEnglish  ? u"See"
                                     : primary == kFrench ? u"Voir"
                                                          : u"";
    // The blank is part of the test, so "See Cats" gets an italic "See" while "Seeds" is left
    // alone.
    if (!word.empty() && StartsWithWord(text, WideString(word) + u" "))
        text =
            Markup(imItalicOn) + WideString(word) + Markup(imItalicOff) + text.substr(word.size());
    return text;
}

WideString InvalidBookmark(const WideString &name, int32_t page)
{
    WideString text = kInvalidBookmark;
    text.replace(text.find(u"%s"), 2, WithoutMarkup(name));
    const std::string number = std::to_string(page + 1);
    // Page indices count from 0, the number in the message from 1.
    text.replace(text.find(u"%d"), 2, WideString(number.begin(), number.end()));
    return Markup(imBoldOn) + Markup(imRedOn) + text + Markup(imRedOff) + Markup(imBoldOff);
}

int32_t PageOf(TDoc &doc, const TTextPos &pos)
{
    return std::max(PageIndexAt(doc, pos), 0);
}

WideString RecordText(TDoc &doc, const PageRange &record)
{
    WideString text = PageNumberOfPage(doc, record.Start);
    if (record.End != record.Start)
        text += u"-" + PageNumberOfPage(doc, record.End);
    if (record.Italic)
        text = Markup(imItalicOn) + text + Markup(imItalicOff);
    if (record.Bold)
        text = Markup(imBoldOn) + text + Markup(imBoldOff);
    return text;
}

// Builds the text for the entries from first up to, not including, last, which must share a key.
// An entry with a cross-reference adds no page; one whose bookmark is missing adds an error text
// among the references; the others add a page or a bookmark's page range. A result may read "3,
// 5-7. See Cats".
WideString Locator(TDoc &doc, const Entry *first, const Entry *last, int32_t language)
{
    std::vector<PageRange> records;
    std::vector<WideString> references;
    for (const Entry *e = first; e != last; ++e) {
        const TXEOptions &xe = e->Options;
        if (!xe.CrossReference.empty()) {
            references.push_back(CrossReference(xe.CrossReference, language));
            continue;
        }
        TTextPos at;
        TTextRange range;
        if (GetFieldRange(doc, e->Field, range))
            at = range.Start;
        int32_t start = e->Page;
        int32_t end = e->Page;
        if (!xe.Bookmark.empty()) {
            const ObjectHandle bookmark = FindBookmark(doc, xe.Bookmark);
            TTextRange marked;
            if (!bookmark || !GetFieldRange(doc, bookmark, marked)) {
                references.push_back(InvalidBookmark(xe.Bookmark, e->Page));
                continue;
            }
            start = PageOf(doc, marked.Start);
            end = PageOf(doc, marked.End);
        }
        records.push_back(
            {start, end, at, e->Order, xe.BoldPageNumber != 0, xe.ItalicPageNumber != 0});
    }
    // Start, end and entry position (then document order) order the records completely.
    std::sort(records.begin(), records.end(), [](const PageRange &a, const PageRange &b) {
        if (a.Start != b.Start)
            return a.Start < b.Start;
        if (a.End != b.End)
            return a.End < b.End;
        if (const int32_t c = ComparePos(a.At, b.At); c != 0)
            return c < 0;
        return a.Order < b.Order;
    });
    // The sort has put equal ranges side by side, as std::unique needs. The first of them
    // survives, so when two entries stand on one page, the bold and italic of the earlier one
    // decide.
    records.erase(std::unique(records.begin(), records.end(),
                              [](const PageRange &a, const PageRange &b) {
                                  return a.Start == b.Start && a.End == b.End;
                              }),
                  records.end());
    WideString text;
    for (const PageRange &record : records)
        text += (text.empty() ? u"" : u", ") + RecordText(doc, record);
    // References are compared by English rules whatever the index's language, and with their
    // markup included.
    const QCollator english = CollatorFor(kEnglishUs);
    std::stable_sort(references.begin(), references.end(),
                     [&](const WideString &a, const WideString &b) {
                         return english.compare(ToQt(a), ToQt(b)) < 0;
                     });
    for (const WideString &reference : references)
        text += (text.empty() ? u"" : u". ") + reference;
    return text;
}

} // namespace

// Splits at each colon, so "a:b" gives "a" and "b". The result has at least one element: an empty
// key gives one empty level.
std::vector<WideString> IndexKeyLevels(const WideString &key)
{
    std::vector<WideString> levels;
    size_t from = 0;
    for (size_t at = key.find(kLevelSeparator); at != WideString::npos;
         at = key.find(kLevelSeparator, from)) {
        levels.push_back(key.substr(from, at - from));
        from = at + 1;
    }
    levels.push_back(key.substr(from));
    return levels;
}

char16_t IndexHeadingLetter(const WideString &key)
{
    if (key.empty())
        return 0;
    const QChar upper = QChar(key.front()).toUpper();
    // An accented capital decomposes into its base letter and the accent, so "é" becomes "É" and
    // then "E". Characters without a decomposition are returned as they are.
    const QString decomposed = upper.decomposition();
    return decomposed.isEmpty() ? upper.unicode() : decomposed.at(0).unicode();
}

IndexPlan PlanIndex(TDoc &doc, const TIndexOptions &options,
                    const std::vector<TIndexEntryPage> &pages)
{
    std::vector<Entry> entries = CollectEntries(doc, options, pages);
    SortEntries(entries, options.Language);
    IndexPlan plan;
    for (size_t first = 0; first < entries.size();) {
        size_t last = first + 1;
        // Equality here is exact, unlike the collator's order, so keys that differ in a single
        // character get groups of their own.
        while (last < entries.size() && entries[last].Key == entries[first].Key)
            ++last;
        const WideString &key = entries[first].Key;
        plan.Groups.push_back(
            {key, Locator(doc, entries.data() + first, entries.data() + last, options.Language)});
        // The deepest key sets the depth: "a:b:c" has two colons and gives 2.
        if (!options.RunIn)
            plan.Depth =
                std::max(plan.Depth, int32_t(std::count(key.begin(), key.end(), kLevelSeparator)));
        first = last;
    }
    return plan;
}
