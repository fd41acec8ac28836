-- Registers the enemies' animations from Data/Graphics/Enemies.tlf, as
-- EnemyAnimations.lua (written by tools/content/make_enemies.py with the archive)
-- lists them, at "Root/Animations/Enemies/<Enemy>/<Animation>".
LM_ExecuteScript("Data/Scripts/Graphics/FrameHelpers.lua")
LM_ExecuteScript("Data/Scripts/Graphics/EnemyAnimations.lua")

if not ZX.OpenArchive("Data/Graphics/Enemies.tlf") then
    return
end

for _, entry in ipairs(ZX.EnemyAnimations) do
    local enemy, name, lump, imageCount, ticks = entry[1], entry[2], entry[3], entry[4], entry[5]
    local images = "Root/Images/Enemies/" .. lump
    ZX.ExtractImages(lump, images, imageCount)
    local frames = {}
    for n = 0, imageCount - 1 do
        frames[#frames + 1] = n
    end
    ZX.BuildAnimation("Root/Animations/Enemies/" .. enemy .. "/" .. name, images, frames, ticks)
end

TLF_Close()
