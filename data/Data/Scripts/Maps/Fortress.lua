-- The fortress, the last level: everything learned on the way - spikes, a
-- rampart to climb, a belt that works against her before a pit, a chimney to
-- wall-kick up, an icy bridge - and then the keep: a guarded hall, and behind
-- a boss door the room where the equiterra waits. Only beating it ends the game.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 320, 0)
LM_ExecuteScript("Data/Scripts/Maps/Fortress/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2944, 480)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

ZX.PlaceCheckpoints({
    {"PastTheRampart", 656, 288, 48, 96, 664, 320},
    {"ChimneyTop", 1248, 64, 48, 96, 1256, 100},
    {"TheKeep", 1904, 288, 48, 96, 1912, 320},
    {"BeforeTheDoor", 2320, 288, 48, 96, 2328, 320},
})

-- Stepping into the keep: its gate rumbles shut behind her.
ZX.PlaceTrigger("KeepEntered", 2048, 144, 2080, 384,
    "Data/Scripts/Maps/Fortress/Keep.lua")

-- The boss door at the end of the hall plugs the gap under its wall. Walking
-- into it pans the view from the hall into the boss room; she is pushed 76
-- pixels on, past the door's opened column (2447 to 2472).
ZX.PlaceBossDoor("BossDoor", {picture = {2424, 311}, hitbox = {2397, 280, 26, 104},
    panFrom = {1984, 84}, panTo = {2448, 84}, afterwards = "Data/Scripts/Maps/Fortress/BossRoom.lua"})

-- The boss waits at the far end of its room. The hall's view never reaches it;
-- the pan through the door does, so it appears as the view sweeps in - after
-- the door has cleared the level of enemies. It comes once: there is no goal
-- until it is beaten (its constructor, Boss.lua, says what happens then).
SpawnManager_AddSpawn("EnemySpawnPoint")
DataList_SetData("EnemyName", "S", "EquiTerra")
DataList_SetData("PathToConstructorScript", "S", "Data/Scripts/Maps/Fortress/Boss.lua")
DataList_SetData("SpawnPositionX", "N", 2800)
DataList_SetData("SpawnPositionY", "N", 318)
DataList_SetData("CanRespawn", "N", 0)
PTrigger_SetProperty("Hitbox", 2800, 318, 2842, 384)
DL_PopActiveObject()

-- A heroine beaten in the boss room starts again before the door, and the
-- spawn point has had its one go: stepping back into the room brings the boss
-- back while it is unbeaten, so the way on never closes.
ZX.BossBeaten = false
ZX.PlaceTrigger("BossReturns", 2480, 144, 2520, 384,
    "Data/Scripts/Maps/Fortress/BossReturns.lua")

AudioManager_PlayMusic("Fortress")
