-- A fully charged shot meets a shield: it pierces and flies on, with a spark where
-- it first touched. The block runs on every tick of contact, so the shot notes
-- that it has sparked. Runs with the shot as the active object (event code 2).
if (DataList_GetData("iBlockSparked", "N") ~= 0) then
    return
end
DataList_Define("iBlockSparked", "N", 1)

-- The spark frame is 24 x 24, centred on its pixel (12, 12), and is drawn from
-- its top-left corner: put its centre on the shot's.
local fX, fY = Proj_GetProperty("Center")
if (fX ~= nil and fY ~= nil) then
    LM_ExecuteScript("Data/Scripts/Sprites/ShotSpark.lua", "X", fX - 12, fY - 12, 0)
end
