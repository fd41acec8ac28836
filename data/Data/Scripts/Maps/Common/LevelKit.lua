-- What the game's map scripts share: checkpoints from a table, and triggers
-- that run a script once per visit. A map script runs this first.
ZX = ZX or {}

-- Each entry: name, left, top, width, height, respawn x, respawn y (the respawn
-- point is the heroine's top-left corner; she drops to the ground below it).
function ZX.PlaceCheckpoints(list)
    for _, c in ipairs(list) do
        Checkpoint_Create(c[1], c[2], c[3], c[4], c[5])
        Checkpoint_SetProperty("Respawn Location", c[6], c[7])
        DL_PopActiveObject()
    end
end

-- A trigger over one rectangle (left, top, right, bottom) running the script
-- once each time the heroine enters it.
function ZX.PlaceTrigger(name, left, top, right, bottom, script)
    ZTrigger_Create(name)
    ZTrigger_SetProperty("HitboxesTotal", 1)
    ZTrigger_SetProperty("Hitbox", 0, left, top, right, bottom)
    ZTrigger_SetProperty("CallData", script, 1)
    ZTrigger_SetProperty("NoRefire", true)
    DL_PopActiveObject()
end

-- A boss door: its picture's place, its hitbox (x, y, width, height), the view
-- the pan starts from and the one it ends on, and the script run once the door
-- has closed behind her.
function ZX.PlaceBossDoor(name, door)
    Door_Create(name)
    Door_SetProperty("RenderPos", door.picture[1], door.picture[2])
    Door_SetProperty("Hitbox", door.hitbox[1], door.hitbox[2], door.hitbox[3], door.hitbox[4])
    Door_SetProperty("StartCamera", door.panFrom[1], door.panFrom[2])
    Door_SetProperty("EndCamera", door.panTo[1], door.panTo[2])
    Door_SetProperty("PostExecScript", door.afterwards)
    DL_PopActiveObject()
end
