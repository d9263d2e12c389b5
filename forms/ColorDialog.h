#pragma once
// The colour dialog of the palettes and of Customize Colors: Qt's own (the same on every
// desktop), with its sixteen custom colours kept in the options between runs.
#include <QWidget>

#include <cstdint>
#include <optional>

// The colour chosen with OK; nothing on cancel. The custom colours are kept either way.
std::optional<uint32_t> RunColorDialog(uint32_t color, QWidget *owner);
