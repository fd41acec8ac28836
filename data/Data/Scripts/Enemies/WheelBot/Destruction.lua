-- Destroyed: a fiery burst where it rolled.
ZX.Menagerie.Explode()
