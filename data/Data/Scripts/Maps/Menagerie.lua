-- The menagerie: a long floor with a few ledges and a low cave roof in the
-- middle, where nine kinds of enemy wait one after the other - the earthbot,
-- the killbot, the wheelbot, the electrishrimp, two stalactite bases under the
-- roof (low enough for a jump shot to reach them), the snapbloom, the duo
-- shooter and the axepony.
MapM_SetPlayerStart(64, 268, 0)
LM_ExecuteScript("Data/Scripts/Maps/Menagerie/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 4400, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

AudioManager_PlayMusic("Foundry")
