-- Logic of a straight enemy shot: it is gone once the level stops it on any side,
-- instead of resting against the wall until the view leaves it.
for _, side in ipairs({"Left", "Right", "Top", "Bottom"}) do
    if Proj_GetProperty("IsSideBlocked", side) then
        Proj_SetProperty("SelfDestruct", true)
        return
    end
end
