#pragma once
// A node of the themed tree: its children in display order, the row text and the owner's
// number for it, which is also the node's link number in the tree's mark-up (so it is 0
// or more). A node owns its children.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TTreeNodeEx
{
public:
    TTreeNodeEx() = default;
    ~TTreeNodeEx() { Clear(); }
    TTreeNodeEx(const TTreeNodeEx &) = delete;
    TTreeNodeEx &operator=(const TTreeNodeEx &) = delete;

    TTreeNodeEx *Parent = nullptr;
    QString Text;
    bool Collapsed = false;
    int32_t Data = 0;
    std::vector<std::unique_ptr<TTreeNodeEx>> Children;

    TTreeNodeEx &Add(const QString &text, int32_t data, bool collapsed = false);
    // Frees the children, last first.
    void Clear();
    // The first descendant (never the node itself) with the number: depth first, the
    // children from the last to the first, each before its own descendants.
    TTreeNodeEx *FindByData(int32_t data) const;
    // Shows the node's row: every ancestor expanded.
    void ExpandParents();
};
