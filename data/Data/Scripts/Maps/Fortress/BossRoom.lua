-- The boss door has closed behind her: the view holds still on the boss room
-- (the door is its left edge, the far wall its right) and the boss music starts.
Camera_SetProperty("ScriptControl", "NULL")
Camera_SetProperty("Boundaries", 2448, 84, 2928, 444)
AudioManager_PlayMusic("Boss")
