---@meta
-- The engine's script calls, declared for Lua language servers (lua-language-server
-- reads this file through data/.luarc.json). Generated from the engine's registration
-- tables by `scriptdoc`; do not edit by hand. docs/script-api.md lists the same calls.
--
-- A call never raises a Lua error: on misuse it prints a message on standard error
-- and returns its failure result (nothing, nil, 0, -1 or -700).

-- LM

---A random whole number from lo to hi inclusive, drawn from the demo-seeded generator; lo when hi < lo.
---
---Arguments: `lo, hi (integers)`
---@param lo integer
---@param hi integer integers
---@return any ...
function LM_GetRandomNumber(lo, hi) end

---While true, the usual invalid-argument, wrong-type and cannot-resolve messages are muted.
---
---Arguments: `flag`
---@param flag boolean
---@return any ...
function LM_SetSilenceFlag(flag) end

---Whether the last script loaded came compiled from the script archive.
---@return boolean?
function LM_IsPrecompiledMode() end

---Path of the script at that depth (0 = this script, 1 = its caller); "" for a text chunk; nil out of range.
---
---Arguments: `index`
---@param index integer
---@return any ...
function LM_GetCallStack(index) end

---Compiles every script of a script archive once; those paths then run from it (others still from disk).
---
---Arguments: `archive path`
---@param archive_path string
---@return any ...
function LM_BootTarballMode(archive_path) end

---Runs a script file; the remaining arguments, as text, become its script arguments.
---
---Arguments: `path, [arguments...]`
---@param path string
---@param ... any arguments
---@return any ...
function LM_ExecuteScript(path, ...) end

---How many script arguments the current list holds.
---@return integer
function LM_GetNumOfArgs() end

---Script argument at that index (0-based) as text; nil out of range.
---
---Arguments: `index`
---@param index integer
---@return any ...
function LM_GetScriptArgument(index) end

---Stores a macro of script text, unless one of that name exists.
---
---Arguments: `name, text`
---@param name string
---@param text string
---@return any ...
function LM_NewMacro(name, text) end

---Adds a line of script text to an existing macro.
---
---Arguments: `name, text`
---@param name string
---@param text string
---@return any ...
function LM_AppendMacro(name, text) end

---Runs the named macro.
---
---Arguments: `name`
---@param name string
---@return any ...
function LM_Call(name) end

-- Anim

---Creates an animation at the path and makes it active (end the block with DL_PopActiveObject).
---
---Arguments: `path`
---@param path string
---@return any ...
function Anim_Create(path) end

---Configures the active animation: frame count, timing, and frames taken from bitmaps in the DataLibrary.
---
---Forms:
---* `"TotalFrames", n`
---* `"ManualTiming", flag`
---* `"Frame", index, bitmap path [, duration]`
---* `"TicksPerFrame", t`
---@param property "TotalFrames"|"ManualTiming"|"Frame"|"TicksPerFrame"
---@param ... any the values of the chosen form
---@return any ...
function Anim_SetProperty(property, ...) end

-- Camera

---Restricts the active camera (boundaries, zones, polygons, pushers) or hands it to a control script.
---
---Forms:
---* `"Boundaries", left, top, right, bottom`
---* `"CurrentPos", x, y`
---* `"PositiveActivity", flag`
---* `"ZonesTotal", count`
---* `"ZoneData", index, left, top, right, bottom`
---* `"ZoneActivity", index, flag`
---* `"PolygonMode", flag`
---* `"Polygon", points, x1, y1, ...`
---* `"Rectangle" or "RectangleWH", x, y, width, height`
---* `"NewPusher", name, target x, target y, x, y, width, height`
---* `"ScriptControl", path, "FAIL" (hold still under script control) or "NULL" (end script control)`
---@param property "Boundaries"|"CurrentPos"|"PositiveActivity"|"ZonesTotal"|"ZoneData"|"ZoneActivity"|"PolygonMode"|"Polygon"|"Rectangle"|"RectangleWH"|"NewPusher"|"ScriptControl"
---@param ... any the values of the chosen form
---@return any ...
function Camera_SetProperty(property, ...) end

---Steers the active camera; refused while it follows the heroine (use it from a control script).
---
---Forms:
---* `"CenterOnTarget", x, y`
---* `"CenterOnPlayer"`
---* `"CenterOnBox", left, top, right, bottom [, keep zoom, follow heroine x, follow heroine y]`
---@param property "CenterOnTarget"|"CenterOnPlayer"|"CenterOnBox"
---@param ... any the values of the chosen form
---@return any ...
function Camera_CallFunc(property, ...) end

---Turns the active camera's following of the heroine on or off (off lasts until its next tick).
---
---Arguments: `flag`
---@param flag boolean
---@return any ...
function Camera_ForceLockTo(flag) end

-- Proj

---Creates a projectile registered under the name and makes it active (end the block with DL_PopActiveObject).
---
---Arguments: `name`
---@param name string
---@return any ...
function Proj_Create(name) end

---Configures the active projectile. Event scripts receive the event code: 0 logic, 1 render, 2 blocked, 3 impact, 4 hit by a buster shot, 5 destruct, 6 reset.
---
---Forms:
---* `"TargetFlags", bits`
---* `"IgnoreDamage", flag`
---* `"Damage", n`
---* `"IsBuster", flag`
---* `"BusterTarget", flag, script`
---* `"BusterBlocker", flag`
---* `"IgnoreClips", flag`
---* `"Position", x, y`
---* `"Dimensions", left, top, right, bottom`
---* `"Speeds", x, y, z`
---* `"LogicScript", script or "OVERRIDE_DRAGONFLAME"`
---* `"RenderScript", "BlockScript", "ImpactScript", "DestructScript", "ResetScript", script`
---* `"RenderFrame", animation, frame, x, y`
---* `"FlipFlag", flip`
---* `"AnimationDrawingOffsets", x, y`
---* `"AnimationLibraryPath", path`
---* `"SelfDestruct", flag`
---* `"InvincibleTimer", flag, ticks`
---* `"BlockAutoOffscreenDestruction", flag`
---* `"ResetAnimationTimer"`
---* `"IsReflecting", flag`
---* `"IgnoreNoAnimationError"`
---* `"IsObstacle", flag`
---* `"Rotation", degrees`
---* `"ShowUnderlay", r, g, b`
---* `"ImmuneToInterception", flag`
---@param property "TargetFlags"|"IgnoreDamage"|"Damage"|"IsBuster"|"BusterTarget"|"BusterBlocker"|"IgnoreClips"|"Position"|"Dimensions"|"Speeds"|"LogicScript"|"RenderScript"|"BlockScript"|"ImpactScript"|"DestructScript"|"ResetScript"|"RenderFrame"|"FlipFlag"|"AnimationDrawingOffsets"|"AnimationLibraryPath"|"SelfDestruct"|"InvincibleTimer"|"BlockAutoOffscreenDestruction"|"ResetAnimationTimer"|"IsReflecting"|"IgnoreNoAnimationError"|"IsObstacle"|"Rotation"|"ShowUnderlay"|"ImmuneToInterception"
---@param ... any the values of the chosen form
---@return any ...
function Proj_SetProperty(property, ...) end

---Reads the active projectile: position, box centre or size (two numbers), speeds (three), or a flag.
---
---Forms:
---* `"Position"`
---* `"Center"`
---* `"Speeds"`
---* `"WidthAndHeight"`
---* `"IsReflecting"`
---* `"IgnoreClips"`
---* `"IsSideBlocked", side`
---* `"HitLastTick"`
---@param property "Position"|"Center"|"Speeds"|"WidthAndHeight"|"IsReflecting"|"IgnoreClips"|"IsSideBlocked"|"HitLastTick"
---@param ... any the values of the chosen form
---@return any ...
function Proj_GetProperty(property, ...) end

---Moves the active projectile by the distances, against the level unless it ignores clips.
---
---Arguments: `dx, dy, dz`
---@param dx number
---@param dy number
---@param dz number
---@return any ...
function Proj_RunMove(dx, dy, dz) end

---Creeps the active projectile along the level's outlines; the sign of steps picks the direction.
---
---Arguments: `steps`
---@param steps integer
---@return any ...
function Proj_RunWallCrawl(steps) end

-- MovingContainer

---Creates a moving platform ("Unnamed Platform" for nil or "") and makes it active; set its box with the Proj_* calls, then DL_PopActiveObject.
---
---Arguments: `name`
---@param name string
---@return any ...
function MovingContainer_Create(name) end

---Pushes the active platform's movement queue as the active object for the AIMovementHandler_* calls; pop it with DL_PopActiveObject.
---
---Arguments: `"AIMovementHandler"`
---@param property "AIMovementHandler"
---@return any ...
function MovingContainer_PushPropertyAsActiveObject(property) end

---Whether the heroine stands on the active platform.
---@return boolean?
function MovingContainer_IsPlayerOnPlatform() end

---Whether an enemy that platforms carry stands on the active platform.
---@return boolean?
function MovingContainer_IsEnemyOnPlatform() end

---A step the active platform makes, carrying what touches it, at its next update.
---
---Arguments: `dx, dy`
---@param dx number
---@param dy number
---@return any ...
function MovingContainer_SetMovementData(dx, dy) end

-- Door

---Creates a boss door and makes it active; configure it, then DL_PopActiveObject.
---
---Arguments: `name`
---@param name string
---@return any ...
function Door_Create(name) end

---Where the active door stands, the rectangle that opens it, the views the camera pans between, the script run once it has closed, or a bare closing.
---
---Forms:
---* `"RenderPos", x, y`
---* `"Hitbox", x, y, width, height`
---* `"StartCamera", x, y`
---* `"EndCamera", x, y`
---* `"PostExecScript", path`
---* `"SkipToClose"`
---@param property "RenderPos"|"Hitbox"|"StartCamera"|"EndCamera"|"PostExecScript"|"SkipToClose"
---@param ... any the values of the chosen form
---@return any ...
function Door_SetProperty(property, ...) end

-- Sprite

---Creates a sprite and makes it active (end the block with DL_PopActiveObject); the script, if given, runs with the argument 0 while the sprite is active.
---
---Arguments: `name [, script path]`
---@param name string
---@param script_path? string
---@return any ...
function Sprite_Create(name, script_path) end

---The active sprite's centre x and y.
---
---Arguments: `"Position"`
---@param property "Position"
---@return any ...
function Sprite_GetProperty(property) end

---Configures the active sprite. Overrides: "FUNCOVERRIDE_SCRAPPIECE", "FUNCOVERRIDE_PLAYONCE", "FUNCOVERRIDE_WATER".
---
---Forms:
---* `"AnimationsTotal", n`
---* `"Animation", slot, animation path`
---* `"UpdatePath", script or override name`
---* `"AnimatePath", script`
---* `"MonoScript", script`
---* `"Position", x, y`
---* `"Sizes", w, h`
---* `"Lifetime", ticks (-2: one loop of slot 0)`
---* `"Flip", flip`
---* `"Rotation", angle`
---* `"Palettes", palette path, variant`
---@param property "AnimationsTotal"|"Animation"|"UpdatePath"|"AnimatePath"|"MonoScript"|"Position"|"Sizes"|"Lifetime"|"Flip"|"Rotation"|"Palettes"
---@param ... any the values of the chosen form
---@return any ...
function Sprite_SetProperty(property, ...) end

---From the render step: the slot and frame to draw this render (frame -1: at the sprite's tick, -2: nothing).
---
---Arguments: `slot, frame, 0, 0`
---@param slot integer
---@param frame integer
---@param arg3 integer always 0
---@param arg4 integer always 0
---@return any ...
function Sprite_SetAnimationProperties(slot, frame, arg3, arg4) end

---The next render repeats the frame's texture over the rectangle, starting at the texel offset.
---
---Arguments: `offset u, offset v, left, top, right, bottom`
---@param offset_u number
---@param offset_v number
---@param left number
---@param top number
---@param right number
---@param bottom number
---@return any ...
function Sprite_UseOverRender(offset_u, offset_v, left, top, right, bottom) end

---Moves the active sprite onto the ground below it (at most 50 pixels of movement).
---@return any ...
function Sprite_HugSurface() end

-- PTrigger

---Creates a proxy trigger (an outlined box) and makes it active; configure it, then DL_PopActiveObject.
---
---Arguments: `name`
---@param name string
---@return any ...
function PTrigger_Create(name) end

---Sets the box of the active proxy trigger or spawn point.
---
---Arguments: `"Hitbox", left, top, right, bottom`
---@param property "Hitbox"
---@param left number
---@param top number
---@param right number
---@param bottom number
---@return any ...
function PTrigger_SetProperty(property, left, top, right, bottom) end

-- ZTrigger

---Creates a zone trigger and makes it active; configure it, then DL_PopActiveObject.
---
---Arguments: `name`
---@param name string
---@return any ...
function ZTrigger_Create(name) end

---The rectangle the heroine touched last (-1 for none), or the four edges of one rectangle (zeros outside).
---
---Forms:
---* `"GetActiveHitboxSlot"`
---* `"GetDimensionsOfHitbox", index`
---@param property "GetActiveHitboxSlot"|"GetDimensionsOfHitbox"
---@param ... any the values of the chosen form
---@return any ...
function ZTrigger_GetProperty(property, ...) end

---Configures the active zone trigger: its rectangles, the script it runs with its number, and whether it runs once per visit.
---
---Forms:
---* `"HitboxesTotal", count`
---* `"Hitbox", index, left, top, right, bottom`
---* `"CallData", script path[, number]`
---* `"NoRefire", flag`
---@param property "HitboxesTotal"|"Hitbox"|"CallData"|"NoRefire"
---@param ... any the values of the chosen form
---@return any ...
function ZTrigger_SetProperty(property, ...) end

-- DataList

---Defines a named value on the active object (allowed even on strict objects).
---
---Arguments: `name, type ("N" or "S"), value`
---@param name string
---@param type "N"|"S" "N" or "S"
---@param value any
---@return any ...
function DataList_Define(name, type, value) end

---Replaces a named value; strict objects (entities) only accept names defined first.
---
---Arguments: `name, type ("N" or "S"), value`
---@param name string
---@param type "N"|"S" "N" or "S"
---@param value any
---@return any ...
function DataList_SetData(name, type, value) end

---A named value of the active object as a number or text; 0 when missing.
---
---Arguments: `name, type ("N" or "S")`
---@param name string
---@param type "N"|"S" "N" or "S"
---@return any ...
function DataList_GetData(name, type) end

-- RE

---Enables or disables the active entity's updates; a disabled entity still draws and can be destroyed.
---
---Arguments: `enabled`
---@param enabled boolean
---@return any ...
function RE_SetEnabledState(enabled) end

---Flags the active entity for destruction in the entity manager's next update pass.
---
---Arguments: `destruct`
---@param destruct boolean
---@return any ...
function RE_SetDestruct(destruct) end

---A named value of the active entity as a number or text; 0 when missing.
---
---Arguments: `name, type ("N" or "S")`
---@param name string
---@param type "N"|"S" "N" or "S"
---@return any ...
function RE_GetData(name, type) end

---Replaces a named value of the active entity; the name must have been defined first.
---
---Arguments: `name, type ("N" or "S"), value`
---@param name string
---@param type "N"|"S" "N" or "S"
---@param value any
---@return any ...
function RE_SetData(name, type, value) end

---Creates or replaces a named value of the active entity.
---
---Arguments: `name, type ("N" or "S"), value`
---@param name string
---@param type "N"|"S" "N" or "S"
---@param value any
---@return any ...
function RE_DefineData(name, type, value) end

---Whether the level blocks the active entity on that side; false for any other text.
---
---Arguments: `side ("Left", "Top", "Right" or "Bottom")`
---@param side "Left"|"Top"|"Right"|"Bottom" "Left", "Top", "Right" or "Bottom"
---@return boolean?
function RE_IsSideBlocked(side) end

---Whether the active entity's hitbox and the named entity's overlap (edges that touch count).
---
---Arguments: `entity name (or "This")`
---@param entity_name string or "This"
---@return boolean?
function RE_IsCollidingWith(entity_name) end

---Pushes the active entity from outside.
---
---Arguments: `dx, dy, dz`
---@param dx number
---@param dy number
---@param dz number
---@return any ...
function RE_ApplyPush(dx, dy, dz) end

---The z at which the active entity draws.
---
---Arguments: `depth`
---@param depth number
---@return any ...
function RE_SetDepth(depth) end

-- Ladder

---A climbable ladder; its top row is floor for whoever falls or stands on it.
---
---Arguments: `name, left, top, right, bottom`
---@param name string
---@param left number
---@param top number
---@param right number
---@param bottom number
---@return any ...
function Ladder_Create(name, left, top, right, bottom) end

-- Checkpoint

---Creates a checkpoint over the rectangle and makes it active; configure it, then DL_PopActiveObject.
---
---Arguments: `name, x, y, width, height`
---@param name string
---@param x number
---@param y number
---@param width number
---@param height number
---@return any ...
function Checkpoint_Create(name, x, y, width, height) end

---Whether the heroine has reached the active checkpoint.
---
---Arguments: `"IsActivated"`
---@param property "IsActivated"
---@return boolean?
function Checkpoint_GetProperty(property) end

---Where the heroine returns from the active checkpoint (not negative), or the camera corner for that return (-1: none).
---
---Forms:
---* `"Respawn Location", x, y`
---* `"Camera", x, y`
---@param property "Respawn Location"|"Camera"
---@param ... any the values of the chosen form
---@return any ...
function Checkpoint_SetProperty(property, ...) end

---Marks the active checkpoint as reached.
---@return any ...
function Checkpoint_Activate() end

-- DamageZone

---Creates a damage zone and makes it active; configure it, then DL_PopActiveObject.
---
---Arguments: `name`
---@param name string
---@return any ...
function DamageZone_Create(name) end

---Configures the active damage zone: its rectangle, the damage it deals, or whether it is a death pit.
---
---Forms:
---* `"Rectangle", left, top, right, bottom`
---* `"RectangleWH", x, y, width, height`
---* `"DamageToPlayer", damage`
---* `"IsDeathPit", flag`
---@param property "Rectangle"|"RectangleWH"|"DamageToPlayer"|"IsDeathPit"
---@param ... any the values of the chosen form
---@return any ...
function DamageZone_SetProperty(property, ...) end

-- Slip, Push, Slide

---A slippery stretch of ground.
---
---Arguments: `name, left, top, right, bottom`
---@param name string
---@param left number
---@param top number
---@param right number
---@param bottom number
---@return any ...
function Slip_Create(name, left, top, right, bottom) end

---A zone that shoves the heroine by (pushX, pushY).
---
---Arguments: `name, left, top, right, bottom, pushX, pushY`
---@param name string
---@param left number
---@param top number
---@param right number
---@param bottom number
---@param pushX number
---@param pushY number
---@return any ...
function Push_Create(name, left, top, right, bottom, pushX, pushY) end

---Ground with reduced grip, by a factor kept within 0 to 1.
---
---Arguments: `name, left, top, right, bottom, factor`
---@param name string
---@param left number
---@param top number
---@param right number
---@param bottom number
---@param factor number
---@return any ...
function Slide_Create(name, left, top, right, bottom, factor) end

-- ALB

---Sets a filter or wrap mode for the textures uploaded from now on.
---
---Forms:
---* `"MinFilter"`
---* `"MagFilter"`
---* `"Wrap S"`
---* `"Wrap T", value (from DM_GetEnumeration)`
---@param property "MinFilter"|"MagFilter"|"Wrap S"|"Wrap T"
---@param ... any the values of the chosen form
---@return any ...
function ALB_SetTextureProperty(property, ...) end

-- FS

---Lists a directory (and its subdirectories) and makes that listing the current one.
---
---Arguments: `path, [recursive = true]`
---@param path string
---@param recursive? boolean default true
---@return any ...
function FS_Open(path, recursive) end

---Starts the current listing over.
---@return any ...
function FS_Reset() end

---The next path of the current listing ("<path>.." first; directories end in "/"); "NULL" at the end.
---@return any ...
function FS_Iterate() end

---Closes the current listing; the one opened before it becomes current again.
---@return any ...
function FS_Close() end

-- AIAttackHandler

---Whether the attack queue is empty.
---@return boolean?
function AIAttackHandler_IsDoneCreatingAttacks() end

---Queues an attack (at most 10) and pushes it as the active object (end with DL_PopActiveObject).
---
---Forms:
---* `"LEMON_PROJECTILE"`
---* `"SPAWN_ENEMY"`
---@param property "LEMON_PROJECTILE"|"SPAWN_ENEMY"
---@param ... any the values of the chosen form
---@return any ...
function AIAttackHandler_CreateAttack(property, ...) end

---Empties the attack queue.
---@return any ...
function AIAttackHandler_ClearAllAttacks() end

---Lets every queued attack count down at once until the queue empties.
---
---Arguments: `"CreateAllAttacksAtOnce", flag`
---@param property "CreateAllAttacksAtOnce"
---@param flag boolean
---@return any ...
function AIAttackHandler_SetProperty(property, flag) end

---Tunes the active attack.
---
---Forms:
---* `"DelayBeforeCreatingAttack", ticks`
---* `"DelayAfterCreatingAttack", ticks`
---* `"AnimationIndex", slot`
---* `"AnimationDirectionFacing", "Left" or "Right"`
---* `"OffsetPosition", x, y`
---* `"Damage", n`
---@param property "DelayBeforeCreatingAttack"|"DelayAfterCreatingAttack"|"AnimationIndex"|"AnimationDirectionFacing"|"Left"|"Right"|"OffsetPosition"|"Damage"
---@param ... any the values of the chosen form
---@return any ...
function AIAttack_SetProperty(property, ...) end

---Pushes the active projectile attack's shot, for Proj_SetProperty (end with DL_PopActiveObject).
---
---Arguments: `"Projectile"`
---@param property "Projectile"
---@return any ...
function AILemonAttack_PushPropertyAsActiveObject(property) end

---Configures the active spawning attack: which enemy, its constructor and that constructor's arguments.
---
---Forms:
---* `"EnemyName", name`
---* `"PathToEnemyConstructorScript", path`
---* `"NumberOfConstructorArguments", n`
---* `"ConstructorArgument", text`
---@param property "EnemyName"|"PathToEnemyConstructorScript"|"NumberOfConstructorArguments"|"ConstructorArgument"
---@param ... any the values of the chosen form
---@return any ...
function AISpawnEnemyAttack_SetProperty(property, ...) end

-- AIMovementHandler

---Queues a movement of that kind (at most 20); SetProperty then tunes the newest.
---
---Forms:
---* `"AIR_MOVEMENT"`
---* `"AIR_MOVEMENT_SIN"`
---* `"GROUND_MOVEMENT"`
---* `"SCRIPT CONTROL"`
---@param property "AIR_MOVEMENT"|"AIR_MOVEMENT_SIN"|"GROUND_MOVEMENT"|"SCRIPT CONTROL"
---@param ... any the values of the chosen form
---@return any ...
function AIMovementHandler_AddMovement(property, ...) end

---Whether the queue is empty or every movement in it is done.
---@return boolean?
function AIMovementHandler_IsDoneMoving() end

---Empties the queue and stops looping.
---@return any ...
function AIMovementHandler_ClearAllMovements() end

---Gives the newest movement a gravity of 0.25 pixels per tick per tick.
---@return any ...
function AIMovementHandler_ApplyStandardGravity() end

---Tunes the newest movement, or makes the whole queue loop.
---
---Forms:
---* `"DestinationPosition", x, y`
---* `"DestinationTarget", entity name`
---* `"Speed", "SpeedCap", "Acceleration", x, y`
---* `"Gravity", g`
---* `"DelayBeforeMoving", ticks`
---* `"DurationToMove", ticks`
---* `"AnimationIndex", slot`
---* `"AnimationDirectionFacing", "Left" or "Right"`
---* `"IgnoreEnvironmentCollision", flag`
---* `"LoopMovements", flag`
---@param property "DestinationPosition"|"DestinationTarget"|"Speed"|"SpeedCap"|"Acceleration"|"Gravity"|"DelayBeforeMoving"|"DurationToMove"|"AnimationIndex"|"AnimationDirectionFacing"|"Left"|"Right"|"IgnoreEnvironmentCollision"|"LoopMovements"
---@param ... any the values of the chosen form
---@return any ...
function AIMovementHandler_SetProperty(property, ...) end

---Ticks of delay the newest movement has left.
---
---Arguments: `"GetCurrentMovementDelay"`
---@param property "GetCurrentMovementDelay"
---@return any ...
function AIMovementHandler_GetProperty(property) end

-- AISC

---Gives the active script-control movement (or the active movement handler's newest, when that is one) its per-tick script and runs that script once now.
---
---Arguments: `path`
---@param path string
---@return any ...
function AISC_SetScript(path) end

---Pushes the enemy that owns the running movement as the active object (end with DL_PopActiveObject).
---@return any ...
function AISC_PushOwner() end

---A named value of the running movement; "Timer" counts the script's runs.
---
---Arguments: `name`
---@param name string
---@return any ...
function AISC_GetProperty(name) end

---Changes a named value of the running movement.
---
---Arguments: `name, value`
---@param name string
---@param value any
---@return any ...
function AISC_SetProperty(name, value) end

---Adds a named value to the running movement.
---
---Arguments: `name, type letter ("I", "N", "UI" or "S"), value`
---@param name string
---@param type_letter "I"|"N"|"UI"|"S" "I", "N", "UI" or "S"
---@param value any
---@return any ...
function AISC_DefineProperty(name, type_letter, value) end

-- Enemy

---Creates an enemy, leaves it active and runs its constructor with the further values as script arguments.
---
---Arguments: `name, constructor script, further values...`
---@param name string
---@param constructor_script string
---@param ... any further values
---@return any ...
function Enemy_Create(name, constructor_script, ...) end

---Configures the active enemy.
---
---Forms:
---* `"Health", n`
---* `"PathToLogicScript", "PathToDestructionScript", "PathToHitReactionScript", path`
---* `"Position", x, y`
---* `"BoundingBoxSize", w, h`
---* `"IgnoreDamage", flag`
---* `"ContactDamage", n`
---* `"DamageSoundEffect", sound`
---* `"InvincibleMaxTime", ticks`
---* `"InvincibleSoundEffect", sound`
---* `"AllowDeath", flag`
---* `"UseBoundingBoxAsHitbox", flag`
---* `"DoNotDespawnOffScreen"`
---* `"MoveEntityFlag", flag name, flag`
---* `"DamageTakenFrom", class, damage`
---* `"SpawnPointCoordinates", x, y`
---* `"UsePuppetHitboxes", flag`
---* `"ShowUnderlayHitbox", flag`
---* `"WaitTimeBeforeEnabled", ticks`
---* `"IgnorePlatformCollision", flag`
---* `"BusterBlocker", flag`
---@param property "Health"|"PathToLogicScript"|"PathToDestructionScript"|"PathToHitReactionScript"|"Position"|"BoundingBoxSize"|"IgnoreDamage"|"ContactDamage"|"DamageSoundEffect"|"InvincibleMaxTime"|"InvincibleSoundEffect"|"AllowDeath"|"UseBoundingBoxAsHitbox"|"DoNotDespawnOffScreen"|"MoveEntityFlag"|"DamageTakenFrom"|"SpawnPointCoordinates"|"UsePuppetHitboxes"|"ShowUnderlayHitbox"|"WaitTimeBeforeEnabled"|"IgnorePlatformCollision"|"BusterBlocker"
---@param ... any the values of the chosen form
---@return any ...
function Enemy_SetProperty(property, ...) end

---Reads the active enemy.
---
---Forms:
---* `"Position"`
---* `"Center"`
---* `"Health"`
---* `"BoundingBoxSize"`
---* `"Name"`
---* `"ContactDamage"`
---* `"SpawnPointCoordinates"`
---* `"Dimensions"`
---* `"HitPlayer"`
---@param property "Position"|"Center"|"Health"|"BoundingBoxSize"|"Name"|"ContactDamage"|"SpawnPointCoordinates"|"Dimensions"|"HitPlayer"
---@param ... any the values of the chosen form
---@return any ...
function Enemy_GetProperty(property, ...) end

---Pushes a part of the active enemy as the active object (null on failure; end with DL_PopActiveObject).
---
---Forms:
---* `"AIMovementHandler"`
---* `"AIAttackHandler"`
---* `"Projectile"`
---* `"Hitbox"`
---@param property "AIMovementHandler"|"AIAttackHandler"|"Projectile"|"Hitbox"
---@param ... any the values of the chosen form
---@return any ...
function Enemy_PushPropertyAsActiveObject(property, ...) end

---Whether the level blocks the active enemy's box on that side.
---
---Forms:
---* `"Left"`
---* `"Right"`
---* `"Top"`
---* `"Bottom"`
---@param property "Left"|"Right"|"Top"|"Bottom"
---@param ... any the values of the chosen form
---@return boolean?
function Enemy_IsSideBlocked(property, ...) end

---Whether the active enemy could move one pixel that way; it stays where it is.
---
---Arguments: `"Left" or any other side (right)`
---@param property "Left"
---@return boolean?
function Enemy_IsSideMovable(property) end

---Whether the active enemy's box overlaps the view.
---@return boolean?
function Enemy_IsOnScreen() end

---Moves the active enemy through the level.
---
---Arguments: `dx, dy, dz`
---@param dx number
---@param dy number
---@param dz number
---@return any ...
function Enemy_ExecMove(dx, dy, dz) end

---Shows the boss health bar with the active enemy's health.
---@return any ...
function Enemy_BecomeHealthBarTarget() end

---Hides the boss health bar and forgets its enemy.
---@return any ...
function Enemy_PurgeHealthBarTarget() end

---Distance between the centres of the active enemy's box and the heroine's.
---@return any ...
function Enemy_GetDistanceFromPlayer() end

---Sets the active enemy's health to 0: it dies in its next update when death is allowed.
---@return any ...
function Enemy_SelfDestruct() end

---Removes every enemy at the next entity update, without destruction scripts or respawn timers.
---@return any ...
function Enemy_KillAllEnemies() end

---Shows that animation frame and facing at the end of the active enemy's next update.
---
---Arguments: `animation, frame, facing (1 left)`
---@param animation any
---@param frame integer
---@param facing integer 1 left
---@return any ...
function Enemy_OverrideAppearance(animation, frame, facing) end

---Makes room for that many overlay frames drawn on top of the active enemy.
---
---Arguments: `count (0 to 256)`
---@param count integer 0 to 256
---@return any ...
function Enemy_AllocateOverlays(count) end

---Sets one overlay frame of the active enemy.
---
---Arguments: `slot, animation, frame`
---@param slot integer
---@param animation any
---@param frame integer
---@return any ...
function Enemy_SetOverlay(slot, animation, frame) end

-- Enemy_Appearance

---Reads the active enemy's appearance: current slot, facing, a slot's first-frame size, a puppet slot's centre and bone rotation.
---
---Forms:
---* `"AnimationIndex"`
---* `"AnimationDirectionFacing"`
---* `"AnimationSize", slot`
---* `"PositionOf", slot`
---* `"RotationOf", slot`
---@param property "AnimationIndex"|"AnimationDirectionFacing"|"AnimationSize"|"PositionOf"|"RotationOf"
---@param ... any the values of the chosen form
---@return any ...
function Enemy_Appearance_GetProperty(property, ...) end

---Configures the active enemy's animations, facing, flip, palette and skeletal puppet.
---
---Forms:
---* `"AnimationsTotal", n`
---* `"Animation", slot, path`
---* `"AnimationOffsets", x, y`
---* `"AnimationIndex", slot`
---* `"AnimationDirectionFacing", "Left" or "Right"`
---* `"HorizontalFlip", flag`
---* `"PaletteData", palette, variant`
---* `"PanicAnimation", slot`
---* `"PuppetMode", "Goblin" or "DragonTank"`
---* `"PuppetAnim", name`
---* `"PuppetAnimPercent", time`
---* `"PuppetHitboxBlocksBuster", slot, flag`
---@param property "AnimationsTotal"|"Animation"|"AnimationOffsets"|"AnimationIndex"|"AnimationDirectionFacing"|"Left"|"Right"|"HorizontalFlip"|"PaletteData"|"PanicAnimation"|"PuppetMode"|"Goblin"|"DragonTank"|"PuppetAnim"|"PuppetAnimPercent"|"PuppetHitboxBlocksBuster"
---@param ... any the values of the chosen form
---@return any ...
function Enemy_Appearance_SetProperty(property, ...) end

-- Enemy_Health

---Sets the active enemy's health, its invincibility, or its one-time second wind.
---
---Forms:
---* `"Health", n (1 or more)`
---* `"InvincibleFlag", flag`
---* `"SecondWindFlagFlag", flag`
---@param property "Health"|"InvincibleFlag"|"SecondWindFlagFlag"
---@param ... any the values of the chosen form
---@return any ...
function Enemy_Health_SetProperty(property, ...) end

-- Hitbox

---Allocates the hitbox table for the animations, frames and hitboxes set so far.
---@return any ...
function Hitbox_AllocateHitboxData() end

---Mirrors rectangles given for one facing only into the other facing.
---@return any ...
function Hitbox_CalculateMissingHitboxes() end

---Destroys the hitbox projectiles and forgets the table.
---@return any ...
function Hitbox_ClearHitboxes() end

---Copies the rectangles stored with that frame's image into the table.
---
---Arguments: `animation, frame, facing (0 left, 1 right)`
---@param animation any
---@param frame integer
---@param facing integer 0 left, 1 right
---@return any ...
function Hitbox_DeriveFromAnimation(animation, frame, facing) end

---Pushes the projectile of that hitbox as the active object (null when there is none).
---
---Arguments: `hitbox index`
---@param hitbox_index integer
---@return any ...
function Hitbox_PushProjectile(hitbox_index) end

---Builds the active enemy hitbox table: sizes, counts and rectangles.
---
---Forms:
---* `"Hitbox", animation, frame, "Left" or "Right", index, x, y, w, h`
---* `"AnimationSize", w, h`
---* `"NumberOfHitboxes", n`
---* `"NumberOfAnimations", n`
---* `"NumberOfFramesPerAnimation", animation, n`
---* `"IgnoreMissingHitboxData"`
---@param property "Hitbox"|"AnimationSize"|"NumberOfHitboxes"|"NumberOfAnimations"|"NumberOfFramesPerAnimation"|"IgnoreMissingHitboxData"
---@param ... any the values of the chosen form
---@return any ...
function Hitbox_SetProperty(property, ...) end

-- GUI

---Returns to the title at the end of this tick; with true, the thanks-for-playing scene shows first. Always leaves a null active object pushed.
---
---Arguments: `thanks (boolean)`
---@param thanks boolean boolean
---@return any ...
function GUI_ForceToTitle(thanks) end

---Where the mouse was last pressed or released (followed while held), in canvas pixels: x, y.
---@return any ...
function GUI_GetMouseClickCoords() end

---The same point in level pixels: moved by the active camera's view.
---@return any ...
function GUI_GetMouseClickCoordsInWorld() end

-- DL

---Creates the section, catalogue and heading of a path ("Root/Images/GUI/Overlay/").
---
---Arguments: `path`
---@param path string
---@return any ...
function DL_AddPath(path) end

---Makes the object registered at the path active (nil when none).
---
---Arguments: `path`
---@param path string
---@return any ...
function DL_SetActiveObject(path) end

---Removes an entry or the deepest level of a path; the active object and its stack are cleared.
---
---Arguments: `path (or "ALL"), keep-objects flag`
---@param path string or "ALL"
---@param keep_objects_flag boolean
---@return any ...
function DL_Purge(path, keep_objects_flag) end

---Saves the active object on the stack; nothing is active after.
---@return any ...
function DL_PushActiveEntity() end

---Restores the last saved active object.
---@return any ...
function DL_PopActiveEntity() end

---Restores the last saved active object; ends every creation or push block.
---@return any ...
function DL_PopActiveObject() end

---Whether an object is active.
---@return boolean?
function DL_ActiveIsValid() end

---The active object's type code; -1 when none.
---@return any ...
function DL_GetActiveObjectType() end

---Makes nothing active; the stack is untouched.
---@return any ...
function DL_ClearActiveEntity() end

---A numbered handle to the active object (0 when none); handles of destroyed objects lead to nothing.
---@return any ...
function DL_IndexDLObject() end

---Makes the object with that handle active (nil when none).
---
---Arguments: `handle`
---@param handle integer
---@return any ...
function DL_PushIndexedObject(handle) end

---Forgets every handle; numbering restarts at 1.
---@return any ...
function DL_ClearPointerIndex() end

---Does nothing (kept for old scripts).
---
---Arguments: `one value`
---@param one_value any
---@return any ...
function DL_PrintSysVars(one_value) end

---Loads a PNG file as a bitmap and registers it at the path (the heading must exist: DL_AddPath).
---
---Arguments: `image file, path`
---@param image_file string
---@param path string
---@return any ...
function DL_LoadBitmap(image_file, path) end

---Registers the IMAGE lump of the open archive as a bitmap at the path.
---
---Arguments: `lump name, path`
---@param lump_name string
---@param path string
---@return any ...
function DL_ExtractBitmap(lump_name, path) end

---Registers the PALETTE lump of the open archive as a palette at the path.
---
---Arguments: `lump name, path`
---@param lump_name string
---@param path string
---@return any ...
function DL_ExtractPalette(lump_name, path) end

-- VM

---Whether anything is registered at the path (a variable or any resource).
---
---Arguments: `path`
---@param path string
---@return boolean?
function VM_Exists(path) end

---Sets a variable's number or text, creating the variable (number 0, text "NULL") and its path when new.
---
---Arguments: `path, type ("N" or "S"), value`
---@param path string
---@param type "N"|"S" "N" or "S"
---@param value any
---@return any ...
function VM_SetVar(path, type, value) end

---The variable's number or text; 0 when it does not exist.
---
---Arguments: `path, type ("N" or "S")`
---@param path string
---@param type "N"|"S" "N" or "S"
---@return any ...
function VM_GetVar(path, type) end

---Removes the entry at the path.
---
---Arguments: `path`
---@param path string
---@return any ...
function VM_RemVar(path) end

---Marks a variable for saving.
---
---Arguments: `path, flag`
---@param path string
---@param flag boolean
---@return any ...
function VM_SetSaveFlag(path, flag) end

-- AudioManager

---Registers a sound file under a name. Streams are read while playing and can loop and be stopped; samples are loaded whole and play up to five times at once. The AudioPackage_* calls then act on it.
---
---Arguments: `name, kind ("AsMusic" or anything else for a sound), loading ("AsStream" or anything else for a sample), file`
---@param name string
---@param kind string "AsMusic" or anything else for a sound
---@param loading string "AsStream" or anything else for a sample
---@param file string
---@return any ...
function AudioManager_Register(name, kind, loading, file) end

---Makes the named music current: the previous track fades out over 2 seconds while this one starts from its beginning. The current track keeps playing; "NULL" fades it out.
---
---Arguments: `name (or "NULL")`
---@param name string or "NULL"
---@return any ...
function AudioManager_PlayMusic(name) end

---Plays the named sound at the sound volume; an unknown name does nothing.
---
---Arguments: `name`
---@param name string
---@return any ...
function AudioManager_PlaySound(name) end

---Stops the speech playing, then streams the file as the new speech; nil only stops it.
---
---Arguments: `file (or nil)`
---@param file string or nil
---@return any ...
function AudioManager_PlaySpeech(file) end

---Stops every streamed music track at once; no track is current afterwards.
---@param ... any ignored
---@return any ...
function AudioManager_StopMusic(...) end

---Stops the named sound if it is streamed; samples play to their end.
---
---Arguments: `name`
---@param name string
---@return any ...
function AudioManager_StopSound(name) end

-- AudioPackage

---Makes the last registered sound, if streamed, play on from start each time it reaches end. Only the first call for a sound counts; samples do not loop.
---
---Arguments: `start, end (seconds)`
---@param start number
---@param end_ number seconds
---@return any ...
function AudioPackage_ActivateLoop(start, end_) end

---Sets the own volume of the last registered sound, kept within 0 to 1; it plays at this volume times the music or sound volume. Playing music resets it to 1.
---
---Arguments: `volume (0 to 1)`
---@param volume number 0 to 1
---@return any ...
function AudioPackage_SetLocalVolume(volume) end

-- CM (cameras)

---Adds a camera viewing (x, y) to (x + width, y + height); "X|..." names are stored as "X".
---
---Arguments: `name, x, y, width, height`
---@param name string
---@param x number
---@param y number
---@param width number
---@param height number
---@return any ...
function CM_AddCamera(name, x, y, width, height) end

---Removes the first camera of that name; the list's first camera (or a new "Default") takes over if it was active.
---
---Arguments: `name`
---@param name string
---@return any ...
function CM_RemoveCamera(name) end

---Makes the first camera of that name active; an unknown name changes nothing.
---
---Arguments: `name`
---@param name string
---@return any ...
function CM_SetActiveCamera(name) end

-- CM (controls)

---Replaces both bindings of a control; a pad text keeps the key and mouse button bound beside it.
---
---Arguments: `control, primary, secondary (each "NULL", "JOYBTN<n>" or "JOYSTK_<stick>_<axis>_<P|N>")`
---@param control string
---@param primary string
---@param secondary string each "NULL", "JOYBTN<n>" or "JOYSTK_<stick>_<axis>_<P|N>"
---@return any ...
function CM_Rebind(control, primary, secondary) end

-- Debug

---Opens a traced block that prints when flag is true; prints text as its heading.
---
---Arguments: `flag, text`
---@param flag boolean
---@param text string
---@return any ...
function Debug_PushPrint(flag, text) end

---Opens a traced block switched by a debug category (a boolean option; "TRUE" is always on).
---
---Arguments: `category, text`
---@param category string
---@param text string
---@return any ...
function Debug_PushPrintS(category, text) end

---Prints text as the closing line and closes the innermost block.
---
---Arguments: `text`
---@param text string
---@return any ...
function Debug_PopPrint(text) end

---Prints text when the innermost block is enabled.
---
---Arguments: `text`
---@param text string
---@return any ...
function Debug_Print(text) end

---Prints text whatever the blocks say.
---
---Arguments: `text`
---@param text string
---@return any ...
function Debug_ForcePrint(text) end

---Discards every waiting event (ticks included), e.g. after a long load.
---@return any ...
function Debug_DropEvents() end

-- DM

---The value of a texture filtering or wrapping constant; 0 for an unknown name.
---
---Arguments: `name (e.g. "GL_LINEAR", "GL_REPEAT")`
---@param name string e.g. "GL_LINEAR", "GL_REPEAT"
---@return any ...
function DM_GetEnumeration(name) end

-- EM

---Whether an entity of that name exists; "This" asks whether any object is active.
---
---Arguments: `name (or "This")`
---@param name string or "This"
---@return boolean?
function EM_Exists(name) end

---Saves the active object and makes the found entity active (nothing when none); end with DL_PopActiveObject.
---
---Forms:
---* `name`
---* `"By ID", id`
---* `"SpecialList", list name, entry name`
---@param ... any the values of the chosen form
---@return any ...
function EM_PushEntity(...) end

---Destroys every projectile except those kept on wipe.
---@return any ...
function EM_WipeAllProjectiles() end

---Throws 30 to 100 bouncing sparks towards the direction, give or take pi/8.
---
---Arguments: `x, y, direction (radians)`
---@param x number
---@param y number
---@param direction number radians
---@return any ...
function EM_ParticleExplosion(x, y, direction) end

---The ID of the entity registered last.
---@return any ...
function EM_GetLastID() end

---The distance between two entities' positions; 10000 when one is missing.
---
---Arguments: `name a, name b`
---@param name_a string
---@param name_b string
---@return any ...
function EM_GetDistanceBetweenEntities(name_a, name_b) end

---Degrees from a to b: 0 straight above, 90 to the right, 180 below; 361 when one is missing.
---
---Arguments: `name a, name b`
---@param name_a string
---@param name_b string
---@return any ...
function EM_GetAngleBetweenEntities(name_a, name_b) end

---Whether two hitboxes or rectangles overlap (edges that touch count).
---
---Forms:
---* `name a, name b`
---* `left, top, right, bottom, name`
---* `left1, top1, right1, bottom1, left2, top2, right2, bottom2`
---@param ... any the values of the chosen form
---@return boolean?
function EM_AreEntitiesColliding(...) end

-- MapM

---Where the heroine starts on this map; also resets every warp point to it.
---
---Arguments: `x, y, z`
---@param x number
---@param y number
---@param z number
---@return any ...
function MapM_SetPlayerStart(x, y, z) end

---Stores a warp point and where the camera's corner goes (-1: centred on the point).
---
---Arguments: `index (0-8), x, y [, cameraX, cameraY]`
---@param index integer 0-8
---@param x number
---@param y number
---@param cameraX? number
---@param cameraY? number
---@return any ...
function MapM_SetWarpZone(index, x, y, cameraX, cameraY) end

---A colour laid over the whole screen; alpha 0 or less switches it off.
---
---Arguments: `r, g, b, a (0 to 1)`
---@param r number
---@param g number
---@param b number
---@param a number 0 to 1
---@return any ...
function MapM_SetOverlayColor(r, g, b, a) end

---Where the rideable mech waits; it appears at the next MapM_SetPlayerStart.
---
---Arguments: `x, y`
---@param x number
---@param y number
---@return any ...
function MapM_SetIronstridLocation(x, y) end

---Shakes the view sideways.
---
---Arguments: `magnitude (pixels), seconds`
---@param magnitude number pixels
---@param seconds number
---@return any ...
function MapM_Shake(magnitude, seconds) end

---Whether the world is solid at that pixel.
---
---Arguments: `x, y`
---@param x number
---@param y number
---@return boolean?
function MapM_GetWorldClip(x, y) end

-- MapBGM

---Creates a background pack and makes it active; configure it, then DL_PopActiveObject.
---
---Arguments: `name`
---@param name string
---@return any ...
function MapBGM_CreatePack(name) end

---Configures the active background pack: its picture, the level rectangle it covers, how often it repeats, and whether its texture keeps scrolling past the rectangle. Unknown names are ignored.
---
---Forms:
---* `"Activate"`
---* `"Dimensions", left, top, right, bottom`
---* `"Image", path`
---* `"Depth", z`
---* `"Appearances", x, y`
---* `"ForceScroll", flagX, flagY`
---@param property "Activate"|"Dimensions"|"Image"|"Depth"|"Appearances"|"ForceScroll"
---@param ... any the values of the chosen form
---@return any ...
function MapBGM_SetPackProperty(property, ...) end

-- TLF

---Opens a TLF archive (closing the one open before); a corrupt archive is refused.
---
---Arguments: `path`
---@param path string
---@return any ...
function TLF_Open(path) end

---Closes the open archive.
---@return any ...
function TLF_Close() end

---Whether an archive is open.
---@return boolean?
function TLF_IsFileOpen() end

---The open archive's path, or "NULL".
---@return any ...
function TLF_GetOpenPath() end

-- TM

---Creates a map transition and makes it active; set its map with TM_ExecutorSetProperty, then TM_ExecTransition.
---
---Arguments: `"MapTarget"`
---@param property "MapTarget"
---@return any ...
function TM_SetupTransition(property) end

---Sets the transition manager's fade speeds (0 or less: 0.1 per tick), or the map of the active transition.
---
---Forms:
---* `"FadeSpeeds", out, in`
---* `"MapPath", map name`
---@param property "FadeSpeeds"|"MapPath"
---@param ... any the values of the chosen form
---@return any ...
function TM_ExecutorSetProperty(property, ...) end

---Starts the active transition: restores the caller's active object, fades out, changes map, fades in.
---@return any ...
function TM_ExecTransition() end

-- OM

---Defines a new option; an existing option of that name stays in force. Debug categories are "B" options.
---
---Arguments: `name, type letter ("B" boolean or "N" number), value`
---@param name string
---@param type_letter "B"|"N" "B" boolean or "N" number
---@param value any
---@return any ...
function OM_DefineOption(name, type_letter, value) end

---The option's value (boolean or number); -700 when it does not exist.
---
---Arguments: `name`
---@param name string
---@return any ...
function OM_GetOption(name) end

---Stores a value, converted to the option's type.
---
---Arguments: `name, value`
---@param name string
---@param value any
---@return any ...
function OM_SetOption(name, value) end

-- SpawnManager

---Adds an empty spawn point and makes it active, for its box and data entries (end with DL_PopActiveObject).
---
---Arguments: `"EnemySpawnPoint"`
---@param property "EnemySpawnPoint"
---@return any ...
function SpawnManager_AddSpawn(property) end

---Adds a spawn point for one of the enemy presets at that position.
---
---Arguments: `preset, enemy name, x, y`
---@param preset string
---@param enemy_name string
---@param x number
---@param y number
---@return any ...
function SpawnManager_AddSpawnAuto(preset, enemy_name, x, y) end

---Removes every spawn point.
---@return any ...
function SpawnManager_Clear() end

---Adds an enemy preset beside the built-in ones (or replaces one defined before), for spawn lines and SpawnManager_AddSpawnAuto; a built-in name is refused.
---
---Arguments: `name, constructor script, width, height`
---@param name string
---@param constructor_script string
---@param width number
---@param height number
---@return any ...
function SpawnManager_DefinePreset(name, constructor_script, width, height) end

-- Player

---Makes the heroine the active object, saving the previous one; pop it with DL_PopActiveObject.
---@return any ...
function Player_PushSelf() end

---The heroine's box as left, top, right, bottom, or its centre as x, y.
---
---Forms:
---* `"Dimensions"`
---* `"Center"`
---@param property "Dimensions"|"Center"
---@param ... any the values of the chosen form
---@return any ...
function Player_GetProperty(property, ...) end

---Assigns her animation slots (0 to 25) and charge slots (0 and 1), forces a slot and frame (-1 ends it), pushes her, or puts her in water.
---
---Forms:
---* `"Animation", slot, path or "NULL"`
---* `"ChargeAnim", slot, path or "NULL"`
---* `"ForceAnim", slot, frame`
---* `"XPush", dx`
---* `"YPush", dy`
---* `"ZPush", dz`
---* `"IsInWater", flag`
---@param property "Animation"|"ChargeAnim"|"ForceAnim"|"XPush"|"YPush"|"ZPush"|"IsInWater"
---@param ... any the values of the chosen form
---@return any ...
function Player_SetProperty(property, ...) end

---Places the heroine's top-left corner at (x, y, z).
---
---Arguments: `x, y, z`
---@param x number
---@param y number
---@param z number
---@return any ...
function Player_SetPosition(x, y, z) end

---The heroine's position: her box's top-left corner x, y.
---@return any ...
function Player_GetPosition() end

---The centre of the heroine's box as x, y.
---@return any ...
function Player_GetCenter() end

---Lets the heroine update again.
---@return any ...
function Player_Enable() end

---Stops the heroine's updates; she is still drawn.
---@return any ...
function Player_Disable() end

---How the camera follows her on each axis: 0 centred, 1 window [low, high] around the view centre, 2 linear lead up to high, 3 eased lead up to high. A negative mode keeps the lead built up so far.
---
---Arguments: `horizontal mode, horizontal low, horizontal high, vertical mode, vertical low, vertical high`
---@param horizontal_mode integer
---@param horizontal_low number
---@param horizontal_high number
---@param vertical_mode integer
---@param vertical_low number
---@param vertical_high number
---@return any ...
function Player_SetCameraVars(horizontal_mode, horizontal_low, horizontal_high, vertical_mode, vertical_low, vertical_high) end

---Adds a named lock; while any lock is held she ignores the controls.
---
---Arguments: `name`
---@param name string
---@return any ...
function Player_AddControlLock(name) end

---Removes one named control lock.
---
---Arguments: `name`
---@param name string
---@return any ...
function Player_RemControlLock(name) end

-- Progress

---Marks the level being played as cleared, with the ticks played in it as its time if that is its best, and saves the player's progress. Goal scripts call it before sending her on.
---@return any ...
function Progress_LevelCleared() end
