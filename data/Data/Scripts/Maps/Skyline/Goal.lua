-- The top ledge's end: on to the foundry.
ZX.NextLevel = "Foundry"
LM_ExecuteScript("Data/Scripts/Maps/Common/NextLevel.lua")
