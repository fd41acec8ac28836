-- Hands the heroine her animations (registered by
-- Data/Scripts/Graphics/RegisterPella.lua). The numbers are her animation slots:
-- her drawing picks a slot from what she is doing.
local body = "Root/Animations/Pella/Body/"
local slots = {
    {1, "Stand"},
    {2, "Step"},
    {3, "Run"},
    {4, "Jump"},
    {5, "RunShoot"},
    {6, "JumpShoot"},
    {7, "Dash"},
    {8, "DashShoot"},
    {10, "StandShoot"},
    {12, "Dying"},
    {13, "WallSlide"},
    {14, "WallJump"},
    {15, "WallSlideShoot"},
    {16, "WallJumpShoot"},
    {17, "Hurt"},
    {18, "LadderGrab"},
    {19, "Climb"},
    {20, "LadderTop"},
    {22, "Teleport"},
    {23, "DeathGround"},
    {24, "DeathAir"},
    {25, "LadderShoot"},
}
for _, slot in ipairs(slots) do
    Player_SetProperty("Animation", slot[1], body .. slot[2])
end

-- Kept for scripts that look for them; her charge itself is drawn with sparks.
Player_SetProperty("ChargeAnim", 0, "Root/Animations/Pella/BusterCharge/ChargeA")
Player_SetProperty("ChargeAnim", 1, "Root/Animations/Pella/BusterCharge/SimmerA")
