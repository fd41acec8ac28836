#pragma once
// SlipZone: slippery ground; only its rectangle matters.
#include "entities/RootZone.h"

class SlipZone : public RootZone
{
public:
    SlipZone() { SetName("Unnamed Slipper"); }
};
