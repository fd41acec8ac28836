-- The fortress, the last level: everything learned on the way - spikes, a
-- rampart to climb, a belt that works against her before a pit, a chimney to
-- wall-kick up, an icy bridge - and then the keep.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 320, 0)
LM_ExecuteScript("Data/Scripts/Maps/Fortress/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2720, 480)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

ZX.PlaceCheckpoints({
    {"PastTheRampart", 656, 288, 48, 96, 664, 320},
    {"ChimneyTop", 1248, 64, 48, 96, 1256, 100},
    {"TheKeep", 1904, 288, 48, 96, 1912, 320},
})

-- Stepping into the keep: the music turns and the view settles on the hall.
ZX.PlaceTrigger("KeepEntered", 2048, 144, 2080, 384,
    "Data/Scripts/Maps/Fortress/Keep.lua")

ZX.PlaceTrigger("Goal", 2640, 144, 2704, 384,
    "Data/Scripts/Maps/Fortress/Goal.lua")

AudioManager_PlayMusic("Fortress")
