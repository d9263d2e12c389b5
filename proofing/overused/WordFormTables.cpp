/*
 * Holds the constant prefix and ending tables for the word-form rules and hands them out as spans.
 * The word-form generator walks the prefixes and the ending pairs from front to back, but it finds
 * suffixes by a binary search on their last letter, so the suffix spans must be grouped by that
 * letter. For English the grouping is made once, on the first request, in a sorted copy of the
 * table. The tables, that copy and the literals behind the views have static storage, so callers
 * can keep the spans without owning anything.
 */
#include "proofing/overused/WordFormTables.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The declared size must match the number of entries: one too many fails to compile, and one too
// few leaves an empty view, which any word starts with. Some prefixes begin others, such as "un"
// and "under". The generator tries each prefix on the whole word, so "underground" yields both
// "derground" and "ground", and the order of the table does not decide which one is found. All
// entries are in lower case, as are the words they are compared with.
constexpr std::array<std::u16string_view, 34> kPrefixes = {
    u"anti",  u"counter", u"de",   u"dis",   u"dys",   u"extra", u"fore", u"hyper", u"im",
    u"in",    u"inter",   u"ir",   u"mega",  u"micro", u"mid",   u"mini", u"mis",   u"mono",
    u"multi", u"non",     u"out",  u"over",  u"post",  u"pre",   u"pro",  u"re",    u"semi",
    u"sub",   u"super",   u"tele", u"trans", u"ultra", u"un",    u"under"};

// In table order; duplicates are kept as the table has them.
constexpr std::u16string_view kSuffixes[] = {
    u"'",           u"ic",          u"istic",       u"'d",         u"ed",          u"anced",
    u"enced",       u"ified",       u"ioned",       u"ered",       u"ised",        u"icised",
    u"alised",      u"tionised",    u"erised",      u"atised",     u"itised",      u"ated",
    u"icated",      u"erated",      u"ested",       u"ized",       u"icized",      u"alized",
    u"tionized",    u"erized",      u"atized",      u"itized",     u"hood",        u"ee",
    u"ance",        u"ence",        u"icide",       u"age",        u"like",        u"able",
    u"ionable",     u"isable",      u"erisable",    u"izable",     u"erizable",    u"ible",
    u"aire",        u"ure",         u"ture",        u"ature",      u"ise",         u"alise",
    u"tionise",     u"erise",       u"atise",       u"itise",      u"ate",         u"icate",
    u"erate",       u"ite",         u"ive",         u"ative",      u"ize",         u"alize",
    u"tionize",     u"erize",       u"atize",       u"itize",      u"ing",         u"ancing",
    u"encing",      u"ioning",      u"ering",       u"ising",      u"alising",     u"tionising",
    u"erising",     u"atising",     u"itising",     u"ating",      u"icating",     u"erating",
    u"esting",      u"ifying",      u"izing",       u"alizing",    u"tionizing",   u"erizing",
    u"atizing",     u"itizing",     u"ish",         u"al",         u"ical",        u"istical",
    u"ial",         u"atorial",     u"ential",      u"inal",       u"ional",       u"ational",
    u"ational",     u"itional",     u"ental",       u"mental",     u"estal",       u"ual",
    u"estual",      u"ival",        u"atival",      u"full",       u"ifull",       u"ful",
    u"ism",         u"alism",       u"entialism",   u"inalism",    u"ationalism",  u"ionism",
    u"tionism",     u"ationism",    u"atism",       u"ivism",      u"ativism",     u"ian",
    u"ician",       u"arian",       u"itarian",     u"ion",        u"tion",        u"ation",
    u"cation",      u"ification",   u"isation",     u"icisation",  u"alisation",   u"erisation",
    u"atisation",   u"itisation",   u"ization",     u"alization",  u"atization",   u"itization",
    u"ition",       u"erisazion",   u"ship",        u"anceship",   u"atorship",    u"antship",
    u"er",          u"eer",         u"ancer",       u"ier",        u"ifier",       u"iser",
    u"atiser",      u"izer",        u"atizer",      u"or",         u"ator",        u"icator",
    u"s",           u"'s",          u"ics",         u"istics",     u"ereds",       u"hoods",
    u"es",          u"ances",       u"ences",       u"icides",     u"ees",         u"ages",
    u"cies",        u"acies",       u"eracies",     u"ancies",     u"encies",      u"ifies",
    u"aries",       u"onaries",     u"ionaries",    u"eries",      u"ories",       u"atories",
    u"ties",        u"ities",       u"icities",     u"alities",    u"entialities", u"inalities",
    u"abilities",   u"isabilities", u"izabilities", u"ibilities",  u"arities",     u"ivities",
    u"alties",      u"ables",       u"isables",     u"izables",    u"ibles",       u"aires",
    u"ures",        u"tures",       u"atures",      u"ises",       u"ises",        u"alises",
    u"tionises",    u"erises",      u"atises",      u"itises",     u"enses",       u"nesses",
    u"ednesses",    u"ienesses",    u"ablenesses",  u"iblenesses", u"atenesses",   u"ivenesses",
    u"ativenesses", u"ingnesses",   u"alnesses",    u"ousnesses",  u"ates",        u"icates",
    u"erates",      u"ites",        u"entes",       u"ives",       u"atives",      u"izes",
    u"alizes",      u"tionizes",    u"erizes",      u"atizes",     u"itizes",      u"ings",
    u"ancings",     u"erings",      u"isings",      u"alisings",   u"atings",      u"ifyings",
    u"izings",      u"alizings",    u"als",         u"icals",      u"ials",        u"atorials",
    u"entials",     u"inals",       u"ionals",      u"ationals",   u"ationals",    u"itionals",
    u"mentals",     u"uals",        u"estuals",     u"ivals",      u"ativals",     u"fulls",
    u"ifulls",      u"fuls",        u"isms",        u"alisms",     u"inalisms",    u"ationalisms",
    u"ionisms",     u"tionisms",    u"ationisms",   u"atisms",     u"ivisms",      u"ians",
    u"icians",      u"arians",      u"itarians",    u"ions",       u"tions",       u"ations",
    u"cations",     u"ifications",  u"isations",    u"icisations", u"alisations",  u"erisations",
    u"atisations",  u"itisations",  u"izations",    u"alizations", u"erizations",  u"atizations",
    u"itizations",  u"itions",      u"ships",       u"anceships",  u"atorships",   u"antships",
    u"ers",         u"ancers",      u"eers",        u"iers",       u"ifiers",      u"isers",
    u"atisers",     u"izers",       u"atizers",     u"ors",        u"ators",       u"icators",
    u"less",        u"ateless",     u"iveless",     u"ionless",    u"tionless",    u"ness",
    u"edness",      u"ieness",      u"ableness",    u"ibleness",   u"ateness",     u"iveness",
    u"ativeness",   u"ingness",     u"ishness",     u"iness",      u"liness",      u"ariness",
    u"itariness",   u"alness",      u"entialness",  u"fullness",   u"fulness",     u"tionness",
    u"lessness",    u"ousness",     u"uousness",    u"ants",       u"ents",        u"ients",
    u"ments",       u"isements",    u"izements",    u"ests",       u"iests",       u"ists",
    u"alists",      u"entialists",  u"ationalists", u"ionists",    u"tionists",    u"ationists",
    u"erists",      u"atists",      u"us",          u"ous",        u"ious",        u"itious",
    u"uous",        u"ivous",       u"ant",         u"ent",        u"ient",        u"ment",
    u"isement",     u"izement",     u"est",         u"iest",       u"ist",         u"alist",
    u"entialist",   u"ationalist",  u"ionist",      u"tionist",    u"ationist",    u"erist",
    u"atist",       u"cy",          u"acy",         u"eracy",      u"ancy",        u"ency",
    u"ify",         u"ly",          u"ably",        u"isably",     u"izably",      u"ibly",
    u"edly",        u"atedly",      u"ately",       u"ively",      u"atively",     u"ingly",
    u"atingly",     u"ishly",       u"ily",         u"arily",      u"orily",       u"ally",
    u"ically",      u"istically",   u"ially",       u"atorially",  u"entially",    u"ionally",
    u"ationally",   u"ationally",   u"entally",     u"estally",    u"ually",       u"estually",
    u"fully",       u"ifully",      u"arly",        u"lessly",     u"ionlessly",   u"ousnessly",
    u"ously",       u"iously",      u"uously",      u"antly",      u"ently",       u"ary",
    u"onary",       u"ionary",      u"tionary",     u"itary",      u"ery",         u"ory",
    u"atory",       u"icatory",     u"ty",          u"ity",        u"icity",       u"ality",
    u"entiality",   u"inality",     u"ability",     u"isability",  u"izability",   u"ibility",
    u"arity",       u"ivity",       u"alty",
};

// With this single ending, a French word can lose just a final "s": "livres" gives "livre". None
// of the English spelling repairs are applied to the stem that is left.
constexpr std::array<std::u16string_view, 1> kFrenchSuffixes = {u"s"};

// Each pair is the ending to look for, then the text put in its place: "firemen" gives "fireman"
// and "claustrophobiacs" gives "claustrophobe". The four endings finish in different letters, so a
// word matches one pair at most. "phobiac" and "phobiacs" need entries of their own because the
// match is made at the very end of the word, where "phobia" alone would not fit them.
constexpr std::array<EndingPair, 4> kEndingPairs = {
    {{u"men", u"man"}, {u"phobia", u"phobe"}, {u"phobiac", u"phobe"}, {u"phobiacs", u"phobe"}}};

} // namespace

// Returned in table order, with no sorting step, because the prefix rule looks at each entry in
// turn.
std::span<const std::u16string_view> EnglishPrefixes()
{
    return kPrefixes;
}

// The order of this span is a precondition of the suffix search: std::equal_range compares last
// letters alone and would miss endings if a group were split up. Each entry must also have at
// least one character, since both the sort here and that search read its last one.
std::span<const std::u16string_view> EnglishSuffixes()
{
    // A local static is initialised once, even when several threads make the first call together;
    // later calls skip the sort and return the same vector.
    static const std::vector<std::u16string_view> byLastLetter = [] {
        // The constexpr table cannot be reordered in place, so its views are copied. The
        // characters themselves stay in the literals.
        std::vector<std::u16string_view> sorted(std::begin(kSuffixes), std::end(kSuffixes));
        // Sorting here lets a new ending be added at any place in the table. The key is the last
        // letter alone, so "ed" and "hood" fall into one group, and the stable sort keeps them in
        // table order within it. The lone apostrophe has a lower code than the letters and comes
        // first.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](auto a, auto b) { return a.back() < b.back(); });
        return sorted;
    }();
    // The span points into the static vector, which is not changed after its initialisation, so
    // earlier spans stay valid across calls.
    return byLastLetter;
}

// Handed out unsorted, which holds for one entry. The same binary search runs on this span as on
// the English one, so further endings would have to be kept in order of their last letter.
std::span<const std::u16string_view> FrenchSuffixes()
{
    return kFrenchSuffixes;
}

// The pairs are tested one after another, so their order carries no meaning for the search.
std::span<const EndingPair> EnglishEndingPairs()
{
    return kEndingPairs;
}
