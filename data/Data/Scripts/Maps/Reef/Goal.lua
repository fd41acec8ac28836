-- Out of the water: on to the fortress.
ZX.NextLevel = "Fortress"
LM_ExecuteScript("Data/Scripts/Maps/Common/NextLevel.lua")
