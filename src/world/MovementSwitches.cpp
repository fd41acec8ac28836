/*
 * Holds the single shared switch set that movers and RunMove use.
 */
#include "world/MovementSwitches.h"

MovementSwitches gMovementSwitches;
