-- A small buster shot turned away by a shield: it vanishes in a spark.
-- Runs with the shot as the active object (event code 2).
ZX.SparkAtShot()
Proj_SetProperty("SelfDestruct", true)
