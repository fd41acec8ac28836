-- Hit: it breaks off a strike and shoots up out of reach for a moment.
DataList_SetData("Strike", "N", 1)
Enemy_ExecMove(0, -6, 0)
