-- Registers the heroine's art from Data/Graphics/Pella.tlf: her images at
-- "Root/Images/Pella/<Name>/<n>", her animations at
-- "Root/Animations/Pella/Body/<Name>" and the spawn caption
-- "Root/Images/Pella/Misc/Ready". The animations, their frames and timings come
-- from PellaAnimations.lua, which tools/content/make_pella.py writes with the
-- archive. Data/Scripts/Player/SetupPella.lua hands the animations to her.
LM_ExecuteScript("Data/Scripts/Graphics/FrameHelpers.lua")
LM_ExecuteScript("Data/Scripts/Graphics/PellaAnimations.lua")

if not ZX.OpenArchive("Data/Graphics/Pella.tlf") then
    return
end

DL_AddPath("Root/Images/Pella/Misc/")
DL_ExtractBitmap("Misc/Ready", "Root/Images/Pella/Misc/Ready")

for _, entry in ipairs(ZX.PellaAnimations) do
    local name, imageCount, frames, ticks = entry[1], entry[2], entry[3], entry[4]
    local images = "Root/Images/Pella/" .. name
    ZX.ExtractImages(name, images, imageCount)
    ZX.BuildAnimation("Root/Animations/Pella/Body/" .. name, images, frames, ticks)
end

TLF_Close()
