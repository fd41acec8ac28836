-- Hit: it wobbles on its wheel and rolls fast for the next two seconds.
DataList_SetData("Angry", "N", 120)
