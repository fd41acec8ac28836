-- Hit: it flinches back a few pixels, away from the way it faces.
local facing = Enemy_Appearance_GetProperty("AnimationDirectionFacing")
Enemy_ExecMove(facing == "Right" and -3 or 3, 0, 0)
