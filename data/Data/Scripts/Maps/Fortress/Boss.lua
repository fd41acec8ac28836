-- The keep's boss: the equiterra, told what to run once it is beaten - the far
-- end of its room becomes the way out.
LM_ExecuteScript("Data/Scripts/Enemies/EquiTerra/CConstructor.lua")
DataList_SetData("WhenBeaten", "S", "Data/Scripts/Maps/Fortress/BossBeaten.lua")
