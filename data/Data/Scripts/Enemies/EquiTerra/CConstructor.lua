-- The equiterra: a mechanical dragon on treads, a small boss. Its armour (the
-- treads, wheels and turret) turns the heroine's shots away; only the neck,
-- head and tail can be hurt. It shows its health in the boss bar.
local dir = "Data/Scripts/Enemies/EquiTerra/"
Enemy_SetProperty("BoundingBoxSize", 28, 44)
Enemy_SetProperty("Health", 16)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 10)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("DoNotDespawnOffScreen")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", "Data/Scripts/Enemies/Puppet/Hurt.lua")
Enemy_SetProperty("PathToDestructionScript", "Data/Scripts/Enemies/Tick/Destruction.lua")
Enemy_SetProperty("UsePuppetHitboxes", true)

Enemy_Appearance_SetProperty("PuppetMode", "DragonTank")
Enemy_Appearance_SetProperty("PuppetAnim", "idle")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")
-- Slots in draw order: 0 tail-2, 1 tail-1, 2 neck-1, 3 neck-2, 4 jaw, 5 head,
-- 6 cannon, 7 turret, 8 hull, 9 tread, 10 to 12 the wheels.
for _, slot in ipairs({7, 9, 10, 11, 12}) do
    Enemy_Appearance_SetProperty("PuppetHitboxBlocksBuster", slot, true)
end
Enemy_BecomeHealthBarTarget()

DataList_Define("PuppetTime", "N", 0)
DataList_Define("HurtTicks", "N", 0)
DataList_Define("Phase", "N", 0)
DataList_Define("PuppetPlaying", "S", "idle")
