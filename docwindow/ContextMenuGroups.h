#pragma once
// The groups the document window's context menu is composed of, each a menu resource
// shown as one section: the clipboard group always, then what lies at the position (text,
// pictures, fields, links, notes, lists, tables, headings, drop caps).
#include "document/TTextPos.h"

#include <cstdint>
#include <vector>

class TDoc;

enum : uint16_t
{
    cgClipboard = 0x0001,
    cgText = 0x0002,
    cgPicture = 0x0004,
    cgHorizontalLine = 0x0008,
    cgField = 0x0010,
    cgHyperlink = 0x0020,
    cgContents = 0x0040,
    cgFootnote = 0x0080,
    cgEndnote = 0x0100,
    cgFootAndEndnote = 0x0200,
    cgBulletList = 0x0400,
    cgNumberList = 0x0800,
    cgTable = 0x1000,
    cgIndex = 0x2000,
    cgHeading = 0x4000,
    cgDropCap = 0x8000,
};

// One section of the composed menu.
struct ContextMenuPart
{
    const char *Menu;     // the menu resource's name
    bool SeparatorBefore; // a separator stands between it and the section before
};

// The sections of a group set in bit order, a separator before each after the first,
// except before the hyperlink group under the field group and before the contents group
// under either of them.
std::vector<ContextMenuPart> ComposeContextMenu(uint16_t groups);
// The clipboard group and the groups of the fields, notes, heading and drop cap at pos.
uint16_t CollectContextGroups(TDoc &doc, const TTextPos &pos, bool onHeading);
// The list group of the first selected paragraph (or the caret's), the table group
// when the selection lies in one table, and the note group of the references selected.
// Footnotes and endnotes together, here or in a composed menu, show as their one group.
uint16_t SelectionContextGroups(TDoc &doc);
