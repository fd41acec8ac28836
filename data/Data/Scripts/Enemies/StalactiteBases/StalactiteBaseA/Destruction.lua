-- Destroyed: the rock bursts apart.
ZX.Menagerie.Explode()
