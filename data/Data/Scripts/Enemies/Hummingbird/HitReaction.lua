-- Hit: the light bird is knocked up a few pixels.
Enemy_ExecMove(0, -4, 0)
