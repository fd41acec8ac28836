-- Destroyed: a last crackle and a fiery burst.
AudioManager_PlaySound("ShrimpZap")
ZX.Menagerie.Explode()
