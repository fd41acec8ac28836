-- A small buster shot hits its target: the shot is used up in a spark.
-- Runs with the shot as the active object (event code 3).
local fX, fY = Proj_GetProperty("Center")
Proj_SetProperty("SelfDestruct", true)

-- The spark frame is 24 x 24, centred on its pixel (12, 12), and is drawn from
-- its top-left corner: put its centre on the shot's.
if (fX ~= nil and fY ~= nil) then
    LM_ExecuteScript("Data/Scripts/Sprites/ShotSpark.lua", "X", fX - 12, fY - 12, 0)
end
