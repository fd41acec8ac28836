-- Enemy kinds made from data alone: each line names a preset that spawn lines
-- ("@ HoppingSlime x y") and SpawnManager_AddSpawnAuto can use, with its
-- constructor script and its spawn box (width, height). Run once at boot, after
-- the built-in presets, whose names cannot be taken.
SpawnManager_DefinePreset("HoppingSlime", "Data/Scripts/Enemies/HoppingSlime/CConstructor.lua", 28, 30)
