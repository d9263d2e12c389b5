#pragma once
// One element of an XML document tree. Nodes are recycled through one program-wide pool,
// and the attributes of all nodes of one XML pass live in two shared lists (names and
// values, always of equal length); a node records only the index range of its own
// entries, which are contiguous because a node gets all its attributes before the next
// node gets any. Finders return the shared empty node instead of nothing, so lookups can
// be chained without tests. No namespace processing: a prefix is part of a name. All XML
// work runs on the user-interface thread, one pass at a time (TXmlPass.h).
#include "files/xml/XmlOptions.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TXML
{
public:
    std::vector<TXML *> Children; // in document order
    AnsiString Name;              // as written, prefix included
    WideString Text;              // a first unit U+0000 marks raw markup for the writer
    int32_t FirstAttribute = -1;  // -1: no attributes
    int32_t LastAttribute = -1;
    uint8_t SpacePreserving = 0;
    WideString FileName;
    TXML *AttachedTree = nullptr; // free for the user
    int32_t Tag = 0;              // free for the user; a non-zero low byte writes a comment
    int32_t UserWord1 = 0;        // free for the user; survive reuse
    int32_t UserWord2 = 0;

    int32_t Count() const { return static_cast<int32_t>(Children.size()); }

    // The last pooled node, or a new one; with no children, attributes or tag.
    static TXML *NewNode();
    // The children last to first, then the node itself, go back to the pool (giving their
    // texts and lists back to the heap while it holds more than 1 GiB). The shared empty
    // node stays.
    static void ReleaseNode(TXML *node);
    // Gives back what every pooled node holds, and the nodes themselves wherever no node
    // made beside them is still in use; the pool keeps at least 32 slots.
    static void TrimNodePool();
    static int32_t PooledNodeCount();

    // Open and close the shared attribute lists of one XML pass.
    static void BeginAttributes();
    static void EndAttributes();
    // The entries i of the shared lists; only between BeginAttributes and EndAttributes.
    static const AnsiString &AttributeName(int32_t i);
    static const WideString &AttributeValue(int32_t i);
    static void RenameAttribute(int32_t i, const AnsiString &name);
    // The length of the shared lists, and their cut back to a length they had: only when no
    // node still in use has an attribute past it.
    static int32_t AttributeCount();
    static void DropAttributesFrom(int32_t count);

    // Building. The 8-bit values are UTF-8.
    static TXML *AddElement(TXML *parent, const AnsiString &name);
    static TXML *AddWordElement(TXML *parent, const AnsiString &name); // "w:" + name
    static void AddAttribute(TXML *node, const AnsiString &name, const AnsiString &value);
    static void AddAttributeWide(TXML *node, AnsiString name, WideString value);
    static void AddAttributeInt(TXML *node, const AnsiString &name, int32_t value);
    static void AddWordAttribute(TXML *node, const AnsiString &name, const AnsiString &value);
    static void AddWordAttributeWide(TXML *node, const AnsiString &name, const WideString &value);
    static void AddWordAttributeInt(TXML *node, const AnsiString &name, int32_t value);
    static void AddWordVal(TXML *node, const AnsiString &value);
    static void AddWordValWide(TXML *node, const WideString &value);
    // A value beginning with "/" is completed by MakeSchemaUri.
    static void AddSchemaAttribute(TXML *node, const AnsiString &name, const AnsiString &value);
    // AddSchemaAttribute for the pairs 0..count (count + 1 pairs) of the two arrays.
    static void AddAttributes(TXML *node, const char *const *names, int32_t count,
                              const char *const *values);
    static void SetTextInt(TXML *node, int32_t value);

    // Finders: the shared empty node when nothing matches.
    static TXML *FindChild(TXML *node, std::string_view name);
    static TXML *FindChildEither(TXML *node, std::string_view name1, std::string_view name2);
    static TXML *FindChildWithAttribute(TXML *node, std::string_view name,
                                        std::string_view attrName, std::u16string_view value);
    static TXML *FindChildWithAttributeA(TXML *node, std::string_view name,
                                         std::string_view attrName, std::string_view value);
    static TXML *FindChildByTag(TXML *node, int32_t tag);

    // Getters: false, and the value left as it was, when the attribute is absent; the
    // first of duplicate names wins.
    static bool GetAttribute(const TXML *node, std::string_view name, AnsiString &value);
    static bool GetAttributeWide(const TXML *node, std::string_view name, WideString &value);
    // "w:" + name; these empty the value when the attribute is absent.
    static bool GetWordAttribute(const TXML *node, std::string_view name, AnsiString &value);
    static bool GetWordAttributeWide(const TXML *node, std::string_view name, WideString &value);
    static bool AttributeEquals(const TXML *node, std::string_view name, std::string_view value);
    // The text as a decimal integer, def when it is not one.
    static int32_t GetTextInt(const TXML *node, int32_t def);

    // Parses the file and returns its root element, the shared empty node when the file is
    // missing or holds no element. The root gets the file name and goes into releaseList.
    // A tree deeper than kMaxXmlDepth throws XmlDepthError.
    static TXML *LoadFromFile(const WideString &fileName, TXML *releaseList = nullptr,
                              const XmlOptions &options = {});
    // The same on bytes in memory.
    static TXML *LoadFromBytes(std::string_view bytes, TXML *releaseList = nullptr,
                               const XmlOptions &options = {});
    // The header, verbatim, then the tree as UTF-8.
    static AnsiString WriteToString(const TXML *root, std::string_view header,
                                    const XmlOptions &options = {}, size_t capacityHint = 0);
    // Writes to the root's file name, making its folders; false when it cannot.
    static bool SaveToFile(const TXML *root, std::string_view header,
                           const XmlOptions &options = {}, size_t capacityHint = 0);

    // The program-wide empty node: no name, text, children or attributes; its attached
    // tree is itself.
    static TXML *EmptyNode();
};

// Creates the pool and the shared empty node; run once in the start-up list.
void InitXmlUnit();

// "http://schemas.openxmlformats.org" followed by suffix.
AnsiString MakeSchemaUri(std::string_view suffix);
// The whole text as a decimal integer (an optional sign, digits), def when it is not one.
int32_t XmlInt(std::string_view text, int32_t def);
