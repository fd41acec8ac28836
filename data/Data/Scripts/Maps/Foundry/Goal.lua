-- The far wall of the works: on to the glacier.
ZX.NextLevel = "Glacier"
LM_ExecuteScript("Data/Scripts/Maps/Common/NextLevel.lua")
