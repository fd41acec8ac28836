-- Popped: a blast where it sat, and a bang.
local x, y = Enemy_GetProperty("Center")
LM_ExecuteScript("Data/Scripts/Sprites/EnemyBlast.lua", "X", x - 20, y - 20)
AudioManager_PlaySound("Explosion")
