-- Destroyed: a fiery burst where it stood.
ZX.Menagerie.Explode()
