-- Registers the level furniture from Data/Graphics/Furniture.tlf, as
-- FurnitureAnimations.lua (written by tools/content/make_furniture.py with the
-- archive) lists it: the boss door, the mech's poses, the platform and the
-- backgrounds. Images go to "Root/Images/Furniture/<lump>/<n>".
LM_ExecuteScript("Data/Scripts/Graphics/FrameHelpers.lua")
LM_ExecuteScript("Data/Scripts/Graphics/FurnitureAnimations.lua")

if not ZX.OpenArchive("Data/Graphics/Furniture.tlf") then
    return
end

for _, entry in ipairs(ZX.FurnitureAnimations) do
    local path, lump, imageCount, ticks = entry[1], entry[2], entry[3], entry[4]
    local images = "Root/Images/Furniture/" .. lump
    ZX.ExtractImages(lump, images, imageCount)
    local frames = {}
    for n = 0, imageCount - 1 do
        frames[#frames + 1] = n
    end
    ZX.BuildAnimation(path, images, frames, ticks)
end

TLF_Close()
