#pragma once
// What the formatting and section reports both write with: catalogue templates filled
// with their arguments, and the heading of a collapsible group.
#include <QString>

#include <cstdint>
#include <vector>

// The catalogue text, its %s, %d and %g places filled in order.
QString FilledText(int32_t textId, const std::vector<QString> &args = {});
// The expand or collapse box as link number group, then the title in bold and, when
// expanded, a colon.
void AppendGroupHeading(QString &out, int32_t group, bool expanded, const QString &title);
