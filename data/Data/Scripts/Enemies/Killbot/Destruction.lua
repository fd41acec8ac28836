-- Destroyed: a fiery burst where it hovered.
ZX.Menagerie.Explode()
