-- The plateau's far end: on to the rooftops.
ZX.NextLevel = "Skyline"
LM_ExecuteScript("Data/Scripts/Maps/Common/NextLevel.lua")
