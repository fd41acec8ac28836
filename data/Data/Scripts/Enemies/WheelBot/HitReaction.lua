-- Hit: the blow takes the edge off its speed.
DataList_SetData("SpeedX", "N", DataList_GetData("SpeedX", "N") * 0.5)
