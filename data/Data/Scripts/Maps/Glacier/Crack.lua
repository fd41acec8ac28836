-- The first island groans under her weight.
MapM_Shake(2, 0.5)
AudioManager_PlaySound("Land")
