-- A hit: the puppet shows its "hurt" animation for a moment.
DataList_SetData("HurtTicks", "N", 20)
