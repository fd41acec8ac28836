-- Stepping onto the plateau startles a pair of butterflies out of the grass.
for i, x in ipairs({3452, 3512}) do
    Enemy_Create("Startled" .. i, "Data/Scripts/Enemies/Butterfly/CConstructor.lua")
    Enemy_SetProperty("Position", x, 200)
    DL_PopActiveObject()
end
