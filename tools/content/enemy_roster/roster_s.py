"""The roster enemies drawn in this folder, as (enemy, animations) entries for
make_enemies.py's table. "Fireburst" is the burst they leave when destroyed,
and "Stalactite" the spike that stalactite base A drops."""
from . import axepony, common_s, duo_shooter, earthbot, electrishrimp, enemy8, killbot, stalactite_bases, wheelbot

ENEMIES = (("Killbot", killbot.animations), ("WheelBot", wheelbot.animations),
           ("Earthbot", earthbot.animations), ("StalactiteBaseA", stalactite_bases.base_a_animations),
           ("Stalactite", stalactite_bases.stalactite_animations),
           ("StalactiteBaseB", stalactite_bases.base_b_animations), ("Electrishrimp", electrishrimp.animations),
           ("Enemy8", enemy8.animations), ("DuoShooter", duo_shooter.animations), ("Axepony", axepony.animations),
           ("Fireburst", common_s.burst_animations))
