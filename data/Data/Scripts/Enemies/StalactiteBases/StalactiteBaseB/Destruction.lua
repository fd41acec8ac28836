-- Destroyed: the ice bursts apart.
AudioManager_PlaySound("IcicleShatter")
ZX.Menagerie.Explode()
