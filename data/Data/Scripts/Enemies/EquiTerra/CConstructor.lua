-- The equiterra: a mechanical dragon on treads, the fortress's boss. It rolls at
-- the heroine and back, and each time it stops it rears, opens its jaws and
-- spits a ball of fire along the floor. Beaten, it burns for a while before it
-- blows apart. It shows its health in the boss bar.
local dir = "Data/Scripts/Enemies/EquiTerra/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 42, 66)
-- A full boss bar; every hit leaves it unhurt for a third of a second, so a
-- steady stream of shots takes about eleven seconds to bring it down.
Enemy_SetProperty("Health", 32)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 20)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("DoNotDespawnOffScreen")
-- At no health it lives on through its dying sequence, which lets it die at the end.
Enemy_SetProperty("AllowDeath", false)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", "Data/Scripts/Enemies/Puppet/Hurt.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")
-- Shots are tested against its box, the middle of its hull, every tick. (Puppet
-- hitboxes count only on ticks that were drawn, and a fight this long must come
-- out the same however many frames the machine manages to draw.)
Enemy_SetProperty("UseBoundingBoxAsHitbox", true)

Enemy_Appearance_SetProperty("PuppetMode", "DragonTank")
Enemy_Appearance_SetProperty("PuppetAnim", "idle")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")
Enemy_BecomeHealthBarTarget()

DataList_Define("PuppetTime", "N", 0)
DataList_Define("HurtTicks", "N", 0)
DataList_Define("PuppetPlaying", "S", "idle")
-- Ticks into its round of rolling and spitting; ticks into its dying (-1: alive).
DataList_Define("Clock", "N", 0)
DataList_Define("Dying", "N", -1)
-- A script the level gives it to run once it is beaten ("" for none).
DataList_Define("WhenBeaten", "S", "")
