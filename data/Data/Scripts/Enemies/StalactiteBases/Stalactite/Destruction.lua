-- Broken: rock chips fly where it landed, with a crack.
local x = Enemy_GetProperty("Center")
local _, _, _, bottom = Enemy_GetProperty("Dimensions")
ZX.Menagerie.PlayEffect("Root/Animations/Enemies/Stalactite/Crumble", x - 20, bottom - 26)
AudioManager_PlaySound("StoneCrack")
