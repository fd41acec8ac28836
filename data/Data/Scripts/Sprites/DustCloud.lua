-- Dust cloud: the puffs the heroine kicks up along the ground while she dashes.
ZX.PlayOneShotEffect("DustCloud")
