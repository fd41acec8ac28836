-- Hit: it staggers back a step, away from the heroine.
local _, sign = ZX.Menagerie.SideOfHeroine()
Enemy_ExecMove(-3 * sign, 0, 0)
