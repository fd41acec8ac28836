-- Shot spark: a small flash where a buster shot strikes something or is turned away.
ZX.PlayOneShotEffect("ShotSpark")
