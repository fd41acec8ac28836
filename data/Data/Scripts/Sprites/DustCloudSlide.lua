-- Slide dust: the dust the heroine scrapes off a wall as she slides down it.
ZX.PlayOneShotEffect("DustCloudSlide")
