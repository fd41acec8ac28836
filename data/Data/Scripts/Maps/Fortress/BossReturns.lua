-- Into the boss room: the boss is there unless it is beaten. The first time
-- its spawn point has already brought it in during the pan through the door.
if not ZX.BossBeaten and not EM_Exists("EquiTerra") then
    Enemy_Create("EquiTerra", "Data/Scripts/Maps/Fortress/Boss.lua")
    Enemy_SetProperty("SpawnPointCoordinates", 2800, 318)
    Enemy_SetProperty("Position", 2800, 318)
    DL_PopActiveObject()
end
