-- Hit: the dragonfly is knocked up a few pixels and its next swoop waits.
Enemy_ExecMove(0, -3, 0)
DataList_SetData("Cooldown", "N", math.max(DataList_GetData("Cooldown", "N"), 40))
