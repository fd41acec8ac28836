-- Hit: the wasp rocks back a few pixels, away from the shot's side.
Enemy_ExecMove(0, -3, 0)
