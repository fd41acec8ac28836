-- Full buster flash: the burst at the muzzle as a fully charged shot leaves.
ZX.PlayOneShotEffect("BusterFullSpawn")
