/*
 * Builds, searches and recycles XML trees whose nodes and attributes sit in program-wide stores.
 * NewNode takes a node from the pool or constructs one in a slab, AddElement hangs it under a
 * parent, and adding an attribute appends to two shared lists and widens the node's index range.
 * The finders and getters read that same state and answer a miss with the shared empty node or
 * false. ReleaseNode returns a whole tree to the pool, from which TrimNodePool gives memory back.
 */
#include "files/xml/TXML.h"

#include "platform/HeapUsage.h"
#include "platform/LargeBlock.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <memory>
#include <new>

namespace {

constexpr size_t kStartPoolSlots = 32768;
constexpr size_t kTrimmedPoolSlots = 32;
constexpr size_t kMaxKeptChildCapacity = 8;
// Above this much heap in use, released nodes give back the memory of their texts and
// lists instead of keeping it for the next tree.
constexpr int64_t kPoolingHeapLimit = 0x40000000;

// Nodes are made in slabs of one large block each: a tree of a million nodes then costs a
// few hundred page faults, not tens of thousands. A slab starts with its header and counts
// the nodes it has handed out and not had back; a trim unmaps the slabs whose count is
// zero. A node finds its slab by its address, the slabs being aligned to their size.
struct SlabHeader
{
    size_t Made = 0;  // nodes constructed in the slab so far
    size_t InUse = 0; // made and not in the pool
};

constexpr size_t kSlabBytes = platform::kLargePageBytes;
// Rounds the header size up to the node alignment: a 20-byte header and 8-byte alignment would
// give (20 + 7) / 8 * 8 = 24.
constexpr size_t kFirstNodeOffset =
    (sizeof(SlabHeader) + alignof(TXML) - 1) / alignof(TXML) * alignof(TXML);
constexpr size_t kNodesPerSlab = (kSlabBytes - kFirstNodeOffset) / sizeof(TXML);

// Works only for nodes constructed by Make. Clearing the low address bits needs a slab size that
// is a power of two: with 0x200000 bytes, a node at 0x40212340 belongs to the slab at 0x40200000.
SlabHeader &SlabOf(const TXML *node)
{
    const auto address = reinterpret_cast<uintptr_t>(node);
    return *reinterpret_cast<SlabHeader *>(address & ~uintptr_t{kSlabBytes - 1});
}

TXML *NodeAt(SlabHeader &slab, size_t i)
{
    return reinterpret_cast<TXML *>(reinterpret_cast<std::byte *>(&slab) + kFirstNodeOffset) + i;
}

// Texts and lists go back to the heap; the node stays made, as new.
void Shed(TXML *node)
{
    std::destroy_at(node);
    std::construct_at(node);
}

struct NodePool
{
    std::vector<TXML *> Nodes;
    std::vector<platform::LargeBlock> Slabs;
    std::unique_ptr<TXML> Empty;

    NodePool()
    {
        Nodes.reserve(kStartPoolSlots);
        // The empty node lives outside the slabs, so it must not reach SlabOf or the pool's list.
        // With itself as attached tree, lookups through that field can be chained too.
        Empty = std::make_unique<TXML>();
        Empty->AttachedTree = Empty.get();
    }
    ~NodePool()
    {
        // A slab with nodes still in use stays mapped: whatever holds them may be
        // destroyed after the pool.
        for (platform::LargeBlock &slab : Slabs)
            if (!DropIfUnused(slab))
                static_cast<void>(slab.release());
    }

    TXML *Make()
    {
        // Only the last slab can have room, since another is added only once it is full. When a
        // trim removes a part-filled last slab, the one now last is full and the next call
        // allocates.
        if (Slabs.empty() || Header(Slabs.back()).Made == kNodesPerSlab) {
            platform::LargeBlock block = platform::AllocateLargeBlock(kSlabBytes);
            if (!block)
                throw std::bad_alloc();
            std::construct_at(reinterpret_cast<SlabHeader *>(block.get()));
            Slabs.push_back(std::move(block));
        }
        SlabHeader &slab = Header(Slabs.back());
        ++slab.InUse;
        return std::construct_at(NodeAt(slab, slab.Made++));
    }

    // Unmaps the slab when none of its nodes is in use; its nodes are then all pooled.
    static bool DropIfUnused(platform::LargeBlock &block)
    {
        SlabHeader &slab = Header(block);
        if (slab.InUse > 0)
            return false;
        // Every node below Made is constructed, pooled or not, so each is destroyed once. Pointers
        // to them must be out of the pool's list before that list is used again.
        for (size_t i = 0; i < slab.Made; ++i)
            std::destroy_at(NodeAt(slab, i));
        block.reset();
        return true;
    }

    static SlabHeader &Header(const platform::LargeBlock &block)
    {
        return *reinterpret_cast<SlabHeader *>(block.get());
    }
};

NodePool &Pool()
{
    static NodePool pool;
    return pool;
}

// Between passes the lists are empty and closed; they keep their capacity for the next
// pass until the pool is trimmed.
struct AttributeLists
{
    std::vector<AnsiString> Names;
    std::vector<WideString> Values;
    bool Open = false;
};

AttributeLists &Attributes()
{
    static AttributeLists lists;
    return lists;
}

const AnsiString kWordPrefix = "w:";
const AnsiString kWordVal = "w:val";

// The value of the first attribute of that name, or nullptr.
const WideString *FindAttribute(const TXML *node, std::string_view name)
{
    const AttributeLists &lists = Attributes();
    // Closed lists are empty, and a node's old indexes would point past their end.
    if (node->FirstAttribute < 0 || !lists.Open)
        return nullptr;
    for (int32_t i = node->FirstAttribute; i <= node->LastAttribute; ++i)
        if (lists.Names[static_cast<size_t>(i)] == name)
            return &lists.Values[static_cast<size_t>(i)];
    return nullptr;
}

// The node must come from a slab and be in use: recycling it twice would put it in the pool twice
// and count its slab down twice. Without shedding, its attribute range, tag and attached tree stay
// as they were until NewNode resets them.
void Recycle(TXML *node, bool shed)
{
    if (shed)
        Shed(node);
    else {
        node->Name.clear();
        node->Text.clear();
        node->FileName.clear();
        if (node->Children.capacity() > kMaxKeptChildCapacity)
            std::vector<TXML *>().swap(node->Children);
        else
            node->Children.clear();
    }
    --SlabOf(node).InUse;
    std::vector<TXML *> &nodes = Pool().Nodes;
    if (nodes.size() == nodes.capacity())
        nodes.reserve(nodes.capacity() * 2);
    nodes.push_back(node);
}

} // namespace

TXML *TXML::NewNode()
{
    std::vector<TXML *> &nodes = Pool().Nodes;
    if (nodes.empty())
        return Pool().Make();
    TXML *node = nodes.back();
    nodes.pop_back();
    ++SlabOf(node).InUse;
    node->SpacePreserving = 0;
    node->AttachedTree = nullptr;
    node->Tag = 0;
    node->FirstAttribute = node->LastAttribute = -1;
    return node;
}

// Depth first without recursion, children last to first, so that no tree is too deep to
// release.
void TXML::ReleaseNode(TXML *node)
{
    TXML *empty = EmptyNode();
    if (node == nullptr || node == empty)
        return;
    const bool shed = platform::HeapBytesInUse() > kPoolingHeapLimit;
    struct Step
    {
        TXML *Node;
        size_t NextChild; // counted from the last child
    };
    // For a root with children A and B the order is B, A, root. The pool hands out its last node
    // first, so the next tree gets root, A, B, again in document order.
    std::vector<Step> stack{{node, 0}};
    while (!stack.empty()) {
        Step &top = stack.back();
        if (top.NextChild < top.Node->Children.size()) {
            TXML *child = top.Node->Children[top.Node->Children.size() - 1 - top.NextChild++];
            if (child != empty)
                stack.push_back({child, 0});
            // The push may have moved the stack's storage, so top is not used after it.
            continue;
        }
        TXML *done = top.Node;
        stack.pop_back();
        Recycle(done, shed);
    }
}

void TXML::TrimNodePool()
{
    NodePool &pool = Pool();
    std::vector<TXML *> &nodes = pool.Nodes;
    for (TXML *node : nodes)
        Shed(node);
    // The pointers go first: SlabOf reads the slab's header, which is gone once the slab is
    // unmapped.
    std::erase_if(nodes, [](const TXML *node) { return SlabOf(node).InUse == 0; });
    std::erase_if(pool.Slabs, NodePool::DropIfUnused);
    // Erasing leaves the capacity as it was, so the list is copied into one sized for what
    // remains: 10 nodes get 32 slots, 500 get room for 500.
    std::vector<TXML *> kept(nodes);
    kept.reserve(std::max(kTrimmedPoolSlots, kept.size()));
    nodes.swap(kept);
    AttributeLists &lists = Attributes();
    // Nodes of a running pass still index the open lists, so these are kept.
    if (!lists.Open) {
        std::vector<AnsiString>().swap(lists.Names);
        std::vector<WideString>().swap(lists.Values);
    }
}

int32_t TXML::PooledNodeCount()
{
    return static_cast<int32_t>(Pool().Nodes.size());
}

// A node kept from an earlier pass still holds its old indexes, which would now name entries of
// the new pass, so its attributes must not be read across passes.
void TXML::BeginAttributes()
{
    AttributeLists &lists = Attributes();
    lists.Names.clear();
    lists.Values.clear();
    lists.Open = true;
}

void TXML::EndAttributes()
{
    AttributeLists &lists = Attributes();
    lists.Names.clear();
    lists.Values.clear();
    lists.Open = false;
}

void TXML::RenameAttribute(int32_t i, const AnsiString &name)
{
    Attributes().Names[static_cast<size_t>(i)] = name;
}

// With five entries in the lists, a node's first attribute gives it the range 5 to 5 and its
// second 5 to 6. Were another node given one in between, the range would take that in too.
void TXML::AddAttributeWide(TXML *node, AnsiString name, WideString value)
{
    AttributeLists &lists = Attributes();
    assert(lists.Open);
    lists.Names.push_back(std::move(name));
    lists.Values.push_back(std::move(value));
    node->LastAttribute = static_cast<int32_t>(lists.Names.size()) - 1;
    if (node->FirstAttribute < 0)
        node->FirstAttribute = node->LastAttribute;
}

int32_t TXML::AttributeCount()
{
    return static_cast<int32_t>(Attributes().Names.size());
}

void TXML::DropAttributesFrom(int32_t count)
{
    AttributeLists &lists = Attributes();
    lists.Names.resize(static_cast<size_t>(count));
    lists.Values.resize(static_cast<size_t>(count));
}

const AnsiString &TXML::AttributeName(int32_t i)
{
    assert(Attributes().Open);
    return Attributes().Names[static_cast<size_t>(i)];
}

const WideString &TXML::AttributeValue(int32_t i)
{
    assert(Attributes().Open);
    return Attributes().Values[static_cast<size_t>(i)];
}

// The node becomes part of the parent's tree and is released with it. The parent must not be the
// shared empty node, or the child would turn up under every failed lookup.
TXML *TXML::AddElement(TXML *parent, const AnsiString &name)
{
    TXML *node = NewNode();
    node->Name = name;
    parent->Children.push_back(node);
    return node;
}

TXML *TXML::AddWordElement(TXML *parent, const AnsiString &name)
{
    return AddElement(parent, kWordPrefix + name);
}

void TXML::AddAttribute(TXML *node, const AnsiString &name, const AnsiString &value)
{
    AddAttributeWide(node, name, platform::Utf8ToWide(value));
}

void TXML::AddAttributeInt(TXML *node, const AnsiString &name, int32_t value)
{
    AddAttribute(node, name, std::to_string(value));
}

void TXML::AddWordAttribute(TXML *node, const AnsiString &name, const AnsiString &value)
{
    AddAttribute(node, kWordPrefix + name, value);
}

void TXML::AddWordAttributeWide(TXML *node, const AnsiString &name, const WideString &value)
{
    AddAttributeWide(node, kWordPrefix + name, value);
}

void TXML::AddWordAttributeInt(TXML *node, const AnsiString &name, int32_t value)
{
    AddAttributeInt(node, kWordPrefix + name, value);
}

void TXML::AddWordVal(TXML *node, const AnsiString &value)
{
    AddAttribute(node, kWordVal, value);
}

void TXML::AddWordValWide(TXML *node, const WideString &value)
{
    AddAttributeWide(node, kWordVal, value);
}

void TXML::AddSchemaAttribute(TXML *node, const AnsiString &name, const AnsiString &value)
{
    AddAttribute(node, name, value.starts_with('/') ? MakeSchemaUri(value) : value);
}

// The count is the last index: 0 still adds one pair, and -1 adds none.
void TXML::AddAttributes(TXML *node, const char *const *names, int32_t count,
                         const char *const *values)
{
    for (int32_t i = 0; i <= count; ++i)
        AddSchemaAttribute(node, names[i], values[i]);
}

void TXML::SetTextInt(TXML *node, int32_t value)
{
    const std::string digits = std::to_string(value);
    node->Text.assign(digits.begin(), digits.end());
}

// Only direct children are searched, and the first match in document order wins. The empty node
// has no children, so a search in it gives the empty node again.
TXML *TXML::FindChild(TXML *node, std::string_view name)
{
    for (TXML *child : node->Children)
        if (child->Name == name)
            return child;
    return EmptyNode();
}

// A name1 child has priority even where a name2 child stands before it.
TXML *TXML::FindChildEither(TXML *node, std::string_view name1, std::string_view name2)
{
    TXML *found = FindChild(node, name1);
    return found != EmptyNode() ? found : FindChild(node, name2);
}

// A child lacking the attribute does not match even an empty value, and of duplicate attributes
// only the first is compared.
TXML *TXML::FindChildWithAttribute(TXML *node, std::string_view name, std::string_view attrName,
                                   std::u16string_view value)
{
    for (TXML *child : node->Children) {
        const WideString *found = child->Name == name ? FindAttribute(child, attrName) : nullptr;
        if (found && *found == value)
            return child;
    }
    return EmptyNode();
}

TXML *TXML::FindChildWithAttributeA(TXML *node, std::string_view name, std::string_view attrName,
                                    std::string_view value)
{
    return FindChildWithAttribute(node, name, attrName, platform::Utf8ToWide(value));
}

bool TXML::GetAttribute(const TXML *node, std::string_view name, AnsiString &value)
{
    const WideString *found = FindAttribute(node, name);
    if (found)
        value = platform::WideToUtf8(*found);
    return found != nullptr;
}

bool TXML::GetAttributeWide(const TXML *node, std::string_view name, WideString &value)
{
    const WideString *found = FindAttribute(node, name);
    if (found)
        value = *found;
    return found != nullptr;
}

bool TXML::GetWordAttribute(const TXML *node, std::string_view name, AnsiString &value)
{
    value.clear();
    return GetAttribute(node, kWordPrefix + AnsiString(name), value);
}

bool TXML::GetWordAttributeWide(const TXML *node, std::string_view name, WideString &value)
{
    value.clear();
    return GetAttributeWide(node, kWordPrefix + AnsiString(name), value);
}

bool TXML::AttributeEquals(const TXML *node, std::string_view name, std::string_view value)
{
    AnsiString found;
    return GetAttribute(node, name, found) && found == value;
}

int32_t TXML::GetTextInt(const TXML *node, int32_t def)
{
    return XmlInt(platform::WideToUtf8(node->Text), def);
}

// New nodes have tag 0, so a search for 0 finds the first untagged child.
TXML *TXML::FindChildByTag(TXML *node, int32_t tag)
{
    for (TXML *child : node->Children)
        if (child->Tag == tag)
            return child;
    return EmptyNode();
}

TXML *TXML::EmptyNode()
{
    return Pool().Empty.get();
}

AnsiString MakeSchemaUri(std::string_view suffix)
{
    return "http://schemas.openxmlformats.org" + AnsiString(suffix);
}

// The number must fill the whole text and fit 32 bits: "-12" gives -12, while "12pt",
// "3000000000", a leading blank and an empty text give def.
int32_t XmlInt(std::string_view text, int32_t def)
{
    int32_t value = 0;
    const char *end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty() ? value : def;
}

// The pool's constructor already reserves these slots; the reserve here matters when the pool was
// built earlier and has been trimmed since.
void InitXmlUnit()
{
    NodePool &pool = Pool();
    if (pool.Nodes.capacity() < kStartPoolSlots)
        pool.Nodes.reserve(kStartPoolSlots);
}
