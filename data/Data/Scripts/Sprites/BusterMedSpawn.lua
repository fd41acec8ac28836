-- Medium buster flash: the burst at the muzzle as a half-charged shot leaves.
ZX.PlayOneShotEffect("BusterMedSpawn")
