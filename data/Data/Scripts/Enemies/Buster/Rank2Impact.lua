-- A half-charged shot hits its target. It pierces: whether it flies on is the
-- target's decision, so the shot only sparks. Runs with the shot as the active
-- object (event code 3).
ZX.SparkAtShot()
