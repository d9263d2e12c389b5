/*
 * Builds, empties and searches a tree in which nodes own their children and point back to their
 * parent.
 */
#include "forms/TTreeNodeEx.h"

TTreeNodeEx &TTreeNodeEx::Add(const QString &text, int32_t data, bool collapsed)
{
    auto node = std::make_unique<TTreeNodeEx>();
    node->Parent = this;
    node->Text = text;
    node->Data = data;
    node->Collapsed = collapsed;
    Children.push_back(std::move(node));
    // The reference outlives later additions: a growing vector moves the owning pointers, not the
    // nodes.
    return *Children.back();
}

void TTreeNodeEx::Clear()
{
    while (!Children.empty())
        Children.pop_back();
}

TTreeNodeEx *TTreeNodeEx::FindByData(int32_t data) const
{
    for (auto child = Children.rbegin(); child != Children.rend(); ++child) {
        if ((*child)->Data == data)
            return child->get();
        if (TTreeNodeEx *found = (*child)->FindByData(data))
            return found;
    }
    return nullptr;
}

void TTreeNodeEx::ExpandParents()
{
    // Starts at the parent, so the node's own Collapsed is unchanged.
    for (TTreeNodeEx *node = Parent; node; node = node->Parent)
        node->Collapsed = false;
}
