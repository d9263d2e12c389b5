// The core and extended properties: children matched by name without regard to case.
#include "foundation/text/IsoDateTime.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxSettings.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int32_t kDefaultRevision = 1;

// The sizes are compared first because std::equal reads b for the whole length of a. The casts are
// needed since std::tolower is undefined for negative char values, which bytes above 127 can be.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Parsing works on a copy, so a text that is no date leaves the old value, whatever the parser had
// written by then.
double DateTime(const TXML *node, double old)
{
    double value = old;
    return ParseIsoDateTime(platform::WideToUtf8(node->Text), value) ? value : old;
}

using TPropertyReader = void (*)(TLoadContext &, const TXML *);

// Pairs an element name with the function that stores its value. The lambdas in the table capture
// nothing, which lets them convert to plain function pointers and the table be constexpr.
struct TDocProperty
{
    std::string_view Name;
    TPropertyReader Read;
};

TDocProps &Props(TLoadContext &context)
{
    return context.Doc.Properties;
}

// One table serves both property parts. The search stops at the first match, so a second entry
// with the same name in another case would not be reached. Numbers are given a fallback of 0,
// except the revision and the table selection type, which have their own.
constexpr TDocProperty kProperties[] = {
    {"qmr:caretPosChar",
     [](TLoadContext &c, const TXML *n) { c.CaretOffset = TXML::GetTextInt(n, 0); }},
    {"qmr:caretPosPar",
     [](TLoadContext &c, const TXML *n) { c.CaretPar = TXML::GetTextInt(n, 0); }},
    {"qmr:tblSelType",
     [](TLoadContext &c, const TXML *n) {
         // The result, fallback included, is narrowed to the 8 bits of the field.
         c.Doc.TableSelectionType =
             static_cast<uint8_t>(TXML::GetTextInt(n, kNoTableSelectionType));
     }},
    {"qmr:wrtTarg",
     [](TLoadContext &c, const TXML *n) { c.Doc.WritingTarget = TXML::GetTextInt(n, 0); }},
    {"qmr:wrtTargRelTo",
     [](TLoadContext &c, const TXML *n) { c.Doc.WritingTargetRelTo = TXML::GetTextInt(n, 0); }},
    {"qmr:wrtTargType",
     [](TLoadContext &c, const TXML *n) { c.Doc.WritingTargetType = TXML::GetTextInt(n, 0); }},
    {"Characters",
     [](TLoadContext &c, const TXML *n) { Props(c).Characters = TXML::GetTextInt(n, 0); }},
    {"CharactersWithSpaces",
     [](TLoadContext &c, const TXML *n) {
         Props(c).CharactersWithSpaces = TXML::GetTextInt(n, 0);
     }},
    {"Company", [](TLoadContext &c, const TXML *n) { Props(c).Company = n->Text; }},
    {"cp:category", [](TLoadContext &c, const TXML *n) { Props(c).Category = n->Text; }},
    {"cp:keywords", [](TLoadContext &c, const TXML *n) { Props(c).Keywords = n->Text; }},
    {"cp:lastModifiedBy", [](TLoadContext &c, const TXML *n) { c.Doc.LastSavedBy = n->Text; }},
    {"cp:lastPrinted",
     [](TLoadContext &c, const TXML *n) { c.Doc.Printed = DateTime(n, c.Doc.Printed); }},
    {"cp:revision",
     [](TLoadContext &c, const TXML *n) {
         Props(c).Revision = TXML::GetTextInt(n, kDefaultRevision);
     }},
    {"cp:version", [](TLoadContext &c, const TXML *n) { Props(c).Version = n->Text; }},
    {"dc:creator", [](TLoadContext &c, const TXML *n) { Props(c).Author = n->Text; }},
    {"dc:description", [](TLoadContext &c, const TXML *n) { Props(c).Description = n->Text; }},
    {"dc:subject", [](TLoadContext &c, const TXML *n) { Props(c).Subject = n->Text; }},
    {"dc:title", [](TLoadContext &c, const TXML *n) { Props(c).Title = n->Text; }},
    {"dcterms:created",
     [](TLoadContext &c, const TXML *n) { c.Doc.Created = DateTime(n, c.Doc.Created); }},
    {"dcterms:modified",
     [](TLoadContext &c, const TXML *n) { c.Doc.Revised = DateTime(n, c.Doc.Revised); }},
    {"Manager", [](TLoadContext &c, const TXML *n) { Props(c).Manager = n->Text; }},
    {"Pages", [](TLoadContext &c, const TXML *n) { Props(c).Pages = TXML::GetTextInt(n, 0); }},
    {"Words", [](TLoadContext &c, const TXML *n) { Props(c).Words = TXML::GetTextInt(n, 0); }},
};

} // namespace

// Reads the core part, then the extended part. Just the direct children of each root are looked
// at, and names missing from the table are ignored. As both parts use the same table, a property
// is recognised in either of them.
void DocxReadDocProps(TDocxReadState &state)
{
    const std::pair<std::string_view, std::string_view> parts[] = {
        {kPackageTypePrefix, "core-properties+xml"},
        {kOfficeDocumentTypePrefix, "extended-properties+xml"},
    };
    for (auto [prefix, suffix] : parts) {
        const TXML *root = DocxLoadPartByType(prefix, suffix, false, state);
        for (const TXML *child : root->Children)
            for (const TDocProperty &property : kProperties)
                if (SameIgnoringCase(child->Name, property.Name)) {
                    // A repeated element is read again, so the later text wins; for a date the
                    // later one must also parse, or the earlier value stays.
                    property.Read(state.Context, child);
                    break;
                }
    }
}
