#pragma once
// The controls every movement mode reads, from the heroine's copy.
#include "platform/ControlState.h"
#include "player/PlayerPony.h"

struct Pad
{
    ControlState *up, *down, *left, *right, *jump, *shoot, *dash;

    bool UpAlone() const { return up->bDown && !down->bDown; }
    bool DownAlone() const { return down->bDown && !up->bDown; }
    bool LeftAlone() const { return left->bDown && !right->bDown; }
    bool RightAlone() const { return right->bDown && !left->bDown; }
};

// False when a control is missing from the copy: the mode then does nothing.
inline bool ReadPad(const PlayerPony &pella, Pad &pad)
{
    pad = Pad{pella.GetControl("Up"),   pella.GetControl("Down"),  pella.GetControl("Left"), pella.GetControl("Right"),
              pella.GetControl("Jump"), pella.GetControl("Shoot"), pella.GetControl("Dash")};
    return pad.up && pad.down && pad.left && pad.right && pad.jump && pad.shoot && pad.dash;
}
