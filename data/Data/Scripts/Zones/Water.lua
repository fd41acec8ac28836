-- A water trigger: its first rectangle is the pool, its second the edge around it.
-- Touching the pool puts the heroine in the water; touching only the edge takes
-- her out again.
Player_SetProperty("IsInWater", ZTrigger_GetProperty("GetActiveHitboxSlot") == 0)
