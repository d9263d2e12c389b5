/*
 * Writes the node tree as one line of mark-up per shown node, and turns rows and link numbers back
 * into nodes. WriteRows and FindRow must walk the nodes in the same order, or row numbers would no
 * longer match the lines. Likewise TreeLinkClick undoes the link numbering of WriteRow.
 * ArrangeTree is separate arithmetic on sizes.
 */
#include "forms/TreeRows.h"

#include "forms/HyperBoxMarkup.h"

#include <algorithm>

using namespace hyper;

namespace {

constexpr int32_t kLargeChangePercent = 90;

void WriteRow(const TTreeNodeEx &node, int32_t depth, int32_t selected, const TGuiColors &colors,
              QString &out)
{
    // The break goes before each row but the first, so no empty line ends the text. This needs out
    // to be empty at the start, which WriteTreeRows sees to.
    if (!out.isEmpty())
        out += QChar(kLineBreak);
    const bool isSelected = node.Data == selected;
    if (isSelected) {
        AppendNumberGroup(out, kBackColor, colors.SelectionColor);
        AppendNumberGroup(out, kTextColor, colors.WindowColor);
    }
    for (int32_t level = 0; level < depth; ++level) {
        out += QChar(kSpace);
        out += QChar(kEmptyCell);
        out += QChar(kSpace);
    }
    out += QChar(kSpace);
    if (node.Children.empty())
        out += QChar(kEmptyCell);
    else {
        const QChar box(node.Collapsed ? kPlusBox : kMinusBox);
        // Box links are negative and text links are the node's number: node 4 gets -5 for its box
        // and 4 for its text. Node 0 gets -1, so the two kinds never meet as long as Data is not
        // negative.
        AppendHyperLink(out, -node.Data - 1, QStringView(&box, 1));
    }
    out += QChar(kSpace);
    const bool holdsSelected = selected >= 0 && node.FindByData(selected);
    if (holdsSelected) {
        out += QChar(kBold);
        AppendNumberGroup(out, kTextColor, colors.AlertColor);
    }
    AppendHyperLink(out, node.Data, node.Text, TLinkText::Document);
    if (holdsSelected) {
        out += QChar(kBold);
        AppendNumberGroup(out, kTextColor, colors.TextColor);
    }
    // Puts the normal colours back so that the next row does not start in the selection's.
    if (isSelected) {
        AppendNumberGroup(out, kBackColor, colors.ToolbarBackground);
        AppendNumberGroup(out, kTextColor, colors.TextColor);
    }
}

void WriteRows(const TTreeNodeEx &parent, int32_t depth, int32_t selected, const TGuiColors &colors,
               QString &out)
{
    for (const auto &child : parent.Children) {
        WriteRow(*child, depth, selected, colors, out);
        if (!child->Collapsed)
            WriteRows(*child, depth + 1, selected, colors, out);
    }
}

// Walks the shown rows; the row of the node with the number, or -1.
bool FindRow(const TTreeNodeEx &parent, int32_t data, int32_t &row)
{
    for (const auto &child : parent.Children) {
        if (child->Data == data)
            return true;
        // Counted after the comparison, so a match leaves row at its own index. The recursion
        // shares the counter: with an open A holding B, then C, a search for C passes A and B and
        // stops at 2.
        ++row;
        if (!child->Collapsed && FindRow(*child, data, row))
            return true;
    }
    return false;
}

} // namespace

void WriteTreeRows(const TTreeNodeEx &root, int32_t selected, const TGuiColors &colors,
                   QString &out)
{
    out.clear();
    WriteRows(root, 0, selected, colors, out);
}

int32_t TreeRowOf(const TTreeNodeEx &root, int32_t data)
{
    int32_t row = 0;
    return FindRow(root, data, row) ? row : -1;
}

// Flips the node's Collapsed in place, so rows written before a toggle no longer match the tree
// and have to be written again.
TreeClick TreeLinkClick(const TTreeNodeEx &root, int32_t selected, int32_t link)
{
    TreeClick click;
    click.Selected = selected;
    if (link >= 0) {
        click.SelectionChanged = link != selected;
        click.Selected = link;
        return click;
    }
    // Undoes the box numbering: link -5 gives node 4. An unknown node leaves the selection as it
    // was and both flags false.
    const int32_t data = -link - 1;
    TTreeNodeEx *node = root.FindByData(data);
    if (!node)
        return click;
    node->Collapsed = !node->Collapsed;
    // Tested after the flip: a selection inside the branch just closed has no row any more, so the
    // closed node takes it over. SelectionChanged stays false.
    if (selected >= 0 && TreeRowOf(root, selected) < 0)
        click.Selected = data;
    click.Toggled = true;
    return click;
}

TreeArrangement ArrangeTree(const TreeSizing &s)
{
    TreeArrangement a;
    const int32_t h = std::max(1, s.LineHeight);
    // Takes off a 1-pixel border on both sides and the top margin twice, once above and once below
    // the rows.
    const int32_t room = s.MaxHeight - 2 - 2 * s.TopMargin;
    // A first guess, made before the horizontal bar's height is known. With 10 rows of 10 pixels
    // in a room of 100 it is false; if a wide row then needs a 16-pixel horizontal bar, only 84 /
    // 10 = 8 rows fit, and needV is set again below.
    bool needV = room / h < s.Lines;
    const bool needH = s.Width - 2 - needV * s.VertBarWidth < 2 * s.TextMargin + s.WidestLine;
    // The tree takes the height of its rows, up to its maximum.
    a.VisibleLines = std::min(s.Lines, (room - needH * s.HorzBarHeight) / h);
    // Keeps the last page full: 30 rows with 8 visible allow a top row of 22 at most.
    a.TopRow = s.TopRow ? std::clamp(*s.TopRow, 0, std::max(0, s.Lines - a.VisibleLines)) : 0;
    needV = s.Lines > a.VisibleLines;
    a.Box = QRect(1, 1, s.Width - 2 - needV * s.VertBarWidth, h * a.VisibleLines + s.TopMargin);
    // Stops at the right end of the widest row: contents of 300 in a box of 200 limit the offset
    // to -100. Contents that fit bring it to 0.
    a.HorzOffset =
        std::max(s.HorzOffset, -std::max(0, 2 * s.TextMargin + s.WidestLine - a.Box.width()));
    a.Height = a.Box.height() + 2 + s.TopMargin + needH * s.HorzBarHeight;
    // The bar's position is the offset with its sign turned. The large change is 90% of the box
    // width, rounded: 205 gives 185.
    if (needH)
        a.HorzBar = {true,
                     QRect(1, a.Height - 1 - s.HorzBarHeight, s.Width - 2 - needV * s.VertBarWidth,
                           s.HorzBarHeight),
                     s.WidestLine + 2 * s.TextMargin,
                     a.Box.width(),
                     (a.Box.width() * kLargeChangePercent + 50) / 100,
                     -a.HorzOffset};
    // A page step is one row less than is visible, so one row stays in view as a guide.
    if (needV)
        a.VertBar = {true,
                     QRect(s.Width - 1 - s.VertBarWidth, 1, s.VertBarWidth,
                           a.Height - 2 - needH * s.HorzBarHeight),
                     s.Lines,
                     a.VisibleLines,
                     a.VisibleLines - 1,
                     a.TopRow};
    return a;
}
