#include "files/xml/TXML.h"

#include "platform/HeapUsage.h"

#include <cassert>
#include <memory>

namespace {

constexpr size_t kStartPoolSlots = 32768;
constexpr size_t kTrimmedPoolSlots = 32;
constexpr size_t kMaxKeptChildCapacity = 8;
// Above this much heap in use, released nodes are destroyed instead of pooled.
constexpr int64_t kPoolingHeapLimit = 0x40000000;

struct NodePool
{
    std::vector<TXML *> Nodes;
    std::unique_ptr<TXML> Empty;

    NodePool()
    {
        Nodes.reserve(kStartPoolSlots);
        Empty = std::make_unique<TXML>();
        Empty->AttachedTree = Empty.get();
    }
    ~NodePool()
    {
        for (TXML *node : Nodes)
            delete node;
    }
};

NodePool &Pool()
{
    static NodePool pool;
    return pool;
}

struct AttributeLists
{
    std::vector<AnsiString> Names;
    std::vector<WideString> Values;
};

std::unique_ptr<AttributeLists> &Attributes()
{
    static std::unique_ptr<AttributeLists> lists;
    return lists;
}

void Recycle(TXML *node, bool destroy)
{
    if (destroy) {
        delete node;
        return;
    }
    node->Name.clear();
    node->Text.clear();
    node->FileName.clear();
    if (node->Children.capacity() > kMaxKeptChildCapacity)
        std::vector<TXML *>().swap(node->Children);
    else
        node->Children.clear();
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
        return new TXML;
    TXML *node = nodes.back();
    nodes.pop_back();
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
    const bool destroy = platform::HeapBytesInUse() > kPoolingHeapLimit;
    struct Step
    {
        TXML *Node;
        size_t NextChild; // counted from the last child
    };
    std::vector<Step> stack{{node, 0}};
    while (!stack.empty()) {
        Step &top = stack.back();
        if (top.NextChild < top.Node->Children.size()) {
            TXML *child = top.Node->Children[top.Node->Children.size() - 1 - top.NextChild++];
            if (child != empty)
                stack.push_back({child, 0});
            continue;
        }
        TXML *done = top.Node;
        stack.pop_back();
        Recycle(done, destroy);
    }
}

void TXML::TrimNodePool()
{
    std::vector<TXML *> &nodes = Pool().Nodes;
    for (TXML *node : nodes)
        delete node;
    std::vector<TXML *>().swap(nodes);
    nodes.reserve(kTrimmedPoolSlots);
}

int32_t TXML::PooledNodeCount()
{
    return static_cast<int32_t>(Pool().Nodes.size());
}

void TXML::BeginAttributes()
{
    Attributes() = std::make_unique<AttributeLists>();
}

void TXML::EndAttributes()
{
    Attributes().reset();
}

void TXML::AddAttributeWide(TXML *node, const AnsiString &name, const WideString &value)
{
    AttributeLists &lists = *Attributes();
    lists.Names.push_back(name);
    lists.Values.push_back(value);
    node->LastAttribute = static_cast<int32_t>(lists.Names.size()) - 1;
    if (node->FirstAttribute < 0)
        node->FirstAttribute = node->LastAttribute;
}

const AnsiString &TXML::AttributeName(int32_t i)
{
    assert(Attributes());
    return Attributes()->Names[static_cast<size_t>(i)];
}

const WideString &TXML::AttributeValue(int32_t i)
{
    assert(Attributes());
    return Attributes()->Values[static_cast<size_t>(i)];
}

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

void InitXmlUnit()
{
    NodePool &pool = Pool();
    if (pool.Nodes.capacity() < kStartPoolSlots)
        pool.Nodes.reserve(kStartPoolSlots);
}
