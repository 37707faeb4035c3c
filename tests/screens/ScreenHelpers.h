#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

/// The number a numeral of `series` shows (its children are the digits, units first), or
/// -1 when a child is not one of the series' digits.
long shownNumber(const engine::Node* numeral, const char* series);

/// The name of the picture `sprite` shows, as it was loaded ("" for none).
std::string pictureOf(const engine::Node* sprite);
