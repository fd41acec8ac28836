-- Beaten and burnt out: it blows apart, the boss bar goes, and whatever the
-- level asked for when it is beaten happens.
local x, y = Enemy_GetProperty("Center")
ZX.Menagerie.PlayEffect("Root/Animations/Enemies/Fireburst/Burst", x - 24, y - 24)
ZX.Menagerie.PlayEffect("Root/Animations/Enemies/Fireburst/Burst", x - 48, y - 36)
ZX.Menagerie.PlayEffect("Root/Animations/Enemies/Fireburst/Burst", x, y - 40)
EM_ParticleExplosion(x, y, 0)
AudioManager_PlaySound("Explosion")
MapM_SetOverlayColor(1, 1, 1, 0)
Enemy_PurgeHealthBarTarget()
local whenBeaten = DataList_GetData("WhenBeaten", "S")
if whenBeaten ~= "" then
    LM_ExecuteScript(whenBeaten)
end
