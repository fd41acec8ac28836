-- Into the keep.
AudioManager_PlayMusic("Boss")
MapM_Shake(2, 0.5)
