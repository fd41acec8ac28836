-- Stepping onto the plateau startles a pair of butterflies out of the grass.
for i, x in ipairs({2300, 2360}) do
    Enemy_Create("Startled" .. i, "Data/Scripts/Enemies/Butterfly/CConstructor.lua")
    Enemy_SetProperty("Position", x, 200)
    DL_PopActiveObject()
end
