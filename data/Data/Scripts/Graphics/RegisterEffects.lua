-- Registers the buster's shots, its charge sparks and the small effects from
-- Data/Graphics/Effects.tlf, as EffectAnimations.lua (written by
-- tools/content/make_pella.py with the archive) lists them. Images go to
-- "Root/Images/<Group>/<Name>/<n>", animations to the paths the heroine and the
-- sprite scripts look up.
LM_ExecuteScript("Data/Scripts/Graphics/FrameHelpers.lua")
LM_ExecuteScript("Data/Scripts/Graphics/EffectAnimations.lua")

if not ZX.OpenArchive("Data/Graphics/Effects.tlf") then
    return
end

local animationFolders = {
    Projectiles = "Root/Animations/Projectiles/All/",
    BusterCharge = "Root/Animations/Pella/BusterCharge/",
    Effects = "Root/Animations/Effects/All/",
}
for _, entry in ipairs(ZX.EffectAnimations) do
    local name, group, imageCount, frames, ticks = entry[1], entry[2], entry[3], entry[4], entry[5]
    local images = "Root/Images/" .. group .. "/" .. name
    ZX.ExtractImages(name, images, imageCount)
    ZX.BuildAnimation(animationFolders[group] .. name, images, frames, ticks)
end

TLF_Close()
