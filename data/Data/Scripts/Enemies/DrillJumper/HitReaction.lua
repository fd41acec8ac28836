-- Hit: the jolt cuts a squat short, so it springs at once.
if DataList_GetData("Squat", "N") > 2 then
    DataList_SetData("Squat", "N", 2)
end
