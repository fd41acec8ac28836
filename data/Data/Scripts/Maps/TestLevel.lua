-- The test level: every kind of ground the heroine must handle - flat floor,
-- one- and two-pixel steps, slopes, ledges, a wall to kick off, ladders, spikes,
-- a death pit, ice, a conveyor and a slide - across several screens.
MapM_SetPlayerStart(64, 480, 0)
