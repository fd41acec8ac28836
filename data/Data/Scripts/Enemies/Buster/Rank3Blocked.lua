-- A fully charged shot meets a shield: it pierces and flies on, with a spark where
-- it first touched. The block runs on every tick of contact, so the shot notes
-- that it has sparked. Runs with the shot as the active object (event code 2).
if (DataList_GetData("iBlockSparked", "N") ~= 0) then
    return
end
DataList_Define("iBlockSparked", "N", 1)
ZX.SparkAtShot()
