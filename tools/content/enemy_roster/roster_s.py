"""The roster enemies drawn in this folder, as (enemy, animations) entries for
make_enemies.py's table. "Fireburst" is the burst they leave when destroyed,
and "Stalactite" the spike that stalactite base A drops."""
from . import common_s, killbot, wheelbot

ENEMIES = (("Killbot", killbot.animations), ("WheelBot", wheelbot.animations),
           ("Fireburst", common_s.burst_animations))
