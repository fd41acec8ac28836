#pragma once
// The one solidity query of the world: the level's collision mask, then every
// entity that claims pixels, then ladder tops while the mover asks for them.
#include <cstdint>

// Integer level pixels; without a level every pixel is blocked.
bool IsBlocked(int32_t x, int32_t y);
