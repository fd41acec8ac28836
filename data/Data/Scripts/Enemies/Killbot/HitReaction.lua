-- Hit: the blow stops its drift and knocks it up a little.
DataList_SetData("SpeedX", "N", 0)
Enemy_ExecMove(0, -3, 0)
