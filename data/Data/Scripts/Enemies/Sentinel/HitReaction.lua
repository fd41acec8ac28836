-- Hit: the sentinel wakes up; its next burst comes soon.
if DataList_GetData("BurstTimer", "N") > 20 then
    DataList_SetData("BurstTimer", "N", 20)
end
