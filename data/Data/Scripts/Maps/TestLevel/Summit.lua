-- The summit trigger: a rumble and a chime when the heroine reaches the top.
MapM_Shake(3, 40)
AudioManager_PlaySound("StageSelected")
