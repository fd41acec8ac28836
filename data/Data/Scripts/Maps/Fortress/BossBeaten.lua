-- The boss is beaten: the far end of its room is the journey's end.
ZX.BossBeaten = true
ZX.PlaceTrigger("Goal", 2848, 144, 2912, 384,
    "Data/Scripts/Maps/Fortress/Goal.lua")
