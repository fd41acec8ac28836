-- Hit: the hull rocks back a couple of pixels on its tracks.
local facing = Enemy_Appearance_GetProperty("AnimationDirectionFacing")
Enemy_ExecMove(facing == "Right" and -2 or 2, 0, 0)
