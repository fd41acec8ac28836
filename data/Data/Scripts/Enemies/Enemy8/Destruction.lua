-- Destroyed: a fiery burst where it grew.
ZX.Menagerie.Explode()
