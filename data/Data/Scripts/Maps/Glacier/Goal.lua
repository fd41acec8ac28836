-- Off the ice: on to the reef.
ZX.NextLevel = "Reef"
LM_ExecuteScript("Data/Scripts/Maps/Common/NextLevel.lua")
