-- The summit trigger: a rumble and a chime when the heroine reaches the top.
-- A short rumble: three pixels for three quarters of a second.
MapM_Shake(3, 0.75)
AudioManager_PlaySound("StageSelected")
