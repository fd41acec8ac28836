-- Into the keep: the gate rumbles behind her.
MapM_Shake(2, 0.5)
