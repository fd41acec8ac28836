-- Registers the buster's shots, its charge sparks and the small effects from
-- Data/Graphics/Effects.tlf (made by tools/content/make_pella.py). Images go to
-- "Root/Images/<Group>/<Name>/<n>", animations to the paths the heroine and the
-- sprite scripts look up.
LM_ExecuteScript("Data/Scripts/Graphics/FrameHelpers.lua")

if not ZX.OpenArchive("Data/Graphics/Effects.tlf") then
    return
end

local function Register(name, count, ticks, group, animationFolder)
    local images = "Root/Images/" .. group .. "/" .. name
    ZX.ExtractImages(name, images, count)
    ZX.BuildAnimation(animationFolder .. name, images, ZX.Frames(count), ticks)
end

-- Shots: the small shot is one frame; the charged shots loop while they fly.
Register("Lemon", 1, 1, "Projectiles", "Root/Animations/Projectiles/All/")
Register("BusterMediumCycle", 4, 2, "Projectiles", "Root/Animations/Projectiles/All/")
Register("BusterFullCycle", 4, 2, "Projectiles", "Root/Animations/Projectiles/All/")

-- Charge sparks: eleven frames of a glint closing in on the buster's mouth,
-- three ticks each. Simmer sparks are the full charge's, larger and brighter.
for _, letter in ipairs({"A", "B", "C", "D", "E", "F"}) do
    Register("Charge" .. letter, 11, 3, "BusterCharge", "Root/Animations/Pella/BusterCharge/")
    Register("Simmer" .. letter, 11, 3, "BusterCharge", "Root/Animations/Pella/BusterCharge/")
end

-- One-shot effects, four ticks a frame; each image's top-left is where its
-- sprite script puts it.
for _, name in ipairs({"DashKickup", "DustCloud", "DustCloudSlide", "BusterMedSpawn", "BusterFullSpawn",
                       "ShotSpark"}) do
    Register(name, 4, 4, "Effects", "Root/Animations/Effects/All/")
end

TLF_Close()
