-- The great blight: a goblin brawler drawn as a skeletal puppet. It paces in
-- front of its spawn point and swings its club when the heroine comes close;
-- it is hurt through the parts of its body, not a box.
local dir = "Data/Scripts/Enemies/GreatBlight/"
Enemy_SetProperty("BoundingBoxSize", 24, 56)
Enemy_SetProperty("Health", 10)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 8)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", "Data/Scripts/Enemies/Puppet/Hurt.lua")
Enemy_SetProperty("PathToDestructionScript", "Data/Scripts/Enemies/Tick/Destruction.lua")
Enemy_SetProperty("UsePuppetHitboxes", true)

Enemy_Appearance_SetProperty("PuppetMode", "Goblin")
Enemy_Appearance_SetProperty("PuppetAnim", "idle")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")

DataList_Define("PuppetTime", "N", 0)
DataList_Define("HurtTicks", "N", 0)
DataList_Define("AttackTicks", "N", 0)
DataList_Define("Leg", "N", 0)
DataList_Define("PuppetPlaying", "S", "idle")
