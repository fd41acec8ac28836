-- Every tick, with the stalactite active: once it stands on something it breaks.
if Enemy_IsSideBlocked("Bottom") then
    Enemy_SelfDestruct()
end
