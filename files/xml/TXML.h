#pragma once
// One element of an XML document tree. Nodes are recycled through one program-wide pool,
// and the attributes of all nodes of one XML pass live in two shared lists (names and
// values, always of equal length); a node records only the index range of its own
// entries, which are contiguous because a node gets all its attributes before the next
// node gets any. Finders return the shared empty node instead of nothing, so lookups can
// be chained without tests. All XML work runs on the user-interface thread, one pass at a
// time.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TXML
{
public:
    std::vector<TXML *> Children; // in document order
    AnsiString Name;              // as written, prefix included
    WideString Text;
    int32_t FirstAttribute = -1; // -1: no attributes
    int32_t LastAttribute = -1;
    uint8_t SpacePreserving = 0;
    WideString FileName;
    TXML *AttachedTree = nullptr; // free for the user
    int32_t Tag = 0;              // free for the user
    int32_t UserWord1 = 0;        // free for the user; survive reuse
    int32_t UserWord2 = 0;

    int32_t Count() const { return static_cast<int32_t>(Children.size()); }

    // The last pooled node, or a new one; with no children, attributes or tag.
    static TXML *NewNode();
    // The children last to first, then the node itself, go back to the pool (or are
    // destroyed while the heap holds more than 1 GiB). The shared empty node stays.
    static void ReleaseNode(TXML *node);
    // Destroys every pooled node and shrinks the pool to 32 slots.
    static void TrimNodePool();
    static int32_t PooledNodeCount();

    // Open and close the shared attribute lists of one XML pass.
    static void BeginAttributes();
    static void EndAttributes();
    static void AddAttributeWide(TXML *node, const AnsiString &name, const WideString &value);
    // The entries i of the shared lists; only between BeginAttributes and EndAttributes.
    static const AnsiString &AttributeName(int32_t i);
    static const WideString &AttributeValue(int32_t i);

    // The first child whose tag equals tag; the shared empty node when none.
    static TXML *FindChildByTag(TXML *node, int32_t tag);

    // The program-wide empty node: no name, text, children or attributes; its attached
    // tree is itself.
    static TXML *EmptyNode();
};

// Creates the pool and the shared empty node; run once in the start-up list.
void InitXmlUnit();
