-- Dash kick-up: the burst of dust behind the heroine as she starts a dash.
ZX.PlayOneShotEffect("DashKickup")
