#pragma once
// The built-in sprite behaviours that replace per-tick scripts for the commonest
// kinds of sprite. Each reads the values its sprite's script defined in the
// sprite's data list.
#include "entities/RootSprite.h"

struct SpriteOverride
{
    const char *name;
    SpriteFunction update;
    SpriteFunction render;
};

// The override of that exact name, or null.
const SpriteOverride *FindSpriteOverride(const char *name);
