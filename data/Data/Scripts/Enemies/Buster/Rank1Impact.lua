-- A small buster shot hits its target: the shot is used up in a spark.
-- Runs with the shot as the active object (event code 3).
ZX.SparkAtShot()
Proj_SetProperty("SelfDestruct", true)
