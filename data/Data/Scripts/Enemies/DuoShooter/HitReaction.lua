-- Hit: it is shoved back a couple of pixels, away from the heroine.
local _, sign = ZX.Menagerie.SideOfHeroine()
Enemy_ExecMove(-2 * sign, 0, 0)
