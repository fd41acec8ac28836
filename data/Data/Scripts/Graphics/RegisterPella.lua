-- Registers the heroine's art from Data/Graphics/Pella.tlf (made by
-- tools/content/make_pella.py, whose tables these counts follow): her images at
-- "Root/Images/Pella/<Name>/<n>", her animations at
-- "Root/Animations/Pella/Body/<Name>" and the spawn caption
-- "Root/Images/Pella/Misc/Ready". Data/Scripts/Player/SetupPella.lua hands the
-- animations to her.
LM_ExecuteScript("Data/Scripts/Graphics/FrameHelpers.lua")

if not ZX.OpenArchive("Data/Graphics/Pella.tlf") then
    return
end

DL_AddPath("Root/Images/Pella/Misc/")
DL_ExtractBitmap("Misc/Ready", "Root/Images/Pella/Misc/Ready")

-- Name, images, ticks per frame. One tick: the heroine picks frames by index;
-- more: she plays them on a counter of her own (running, climbing, hurt).
local bodyAnimations = {
    {"Stand", 8, 1},          -- 0-4 out of breath at low health, 5 standing, 6-7 a blink
    {"Step", 1, 1},
    {"Run", 10, 4},
    {"Jump", 7, 1},           -- 0-1 rising, 2-4 falling, 5-6 landing
    {"RunShoot", 10, 4},
    {"JumpShoot", 7, 1},
    {"Dash", 2, 1},
    {"DashShoot", 2, 1},
    {"StandShoot", 2, 1},
    {"Dying", 3, 10},
    {"WallSlide", 3, 1},      -- drawn with the wall on her right, facing away from it
    {"WallJump", 2, 1},
    {"WallSlideShoot", 3, 1},
    {"WallJumpShoot", 2, 1},
    {"Hurt", 4, 6},
    {"LadderGrab", 1, 1},
    {"Climb", 4, 12},
    {"LadderTop", 2, 1},
    {"LadderShoot", 4, 1},    -- 0-1 facing right, 2-3 facing left
}
for _, entry in ipairs(bodyAnimations) do
    local name, count, ticks = entry[1], entry[2], entry[3]
    local images = "Root/Images/Pella/" .. name
    ZX.ExtractImages(name, images, count)
    ZX.BuildAnimation("Root/Animations/Pella/Body/" .. name, images, ZX.Frames(count), ticks)
end

-- The spawn beam, frame = spawn timer - 84: it falls for 12 frames, lands, and
-- she forms inside it by frame 23 ("TeleportIn" plays at 16); then she stands.
ZX.ExtractImages("Teleport", "Root/Images/Pella/Teleport", 13)
ZX.BuildAnimation("Root/Animations/Pella/Body/Teleport", "Root/Images/Pella/Teleport",
    ZX.Runs({{0, 3}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 1}, {8, 1},
             {9, 2}, {10, 2}, {11, 2}, {12, 73}}), 1)

-- The death bursts, six frames per image: 16 on the ground, 14 in the air.
for _, entry in ipairs({{"DeathGround", 16}, {"DeathAir", 14}}) do
    local name, count = entry[1], entry[2]
    local images = "Root/Images/Pella/" .. name
    local runs = {}
    for n = 0, count - 1 do
        runs[#runs + 1] = {n, 6}
    end
    ZX.ExtractImages(name, images, count)
    ZX.BuildAnimation("Root/Animations/Pella/Body/" .. name, images, ZX.Runs(runs), 1)
end

TLF_Close()
