/*
 * Constructs a checkpoint tagged with its type code and rejects a negative respawn point; the
 * camera corner is stored as given, so -1 passes through.
 */
#include "entities/Checkpoint.h"

#include "core/DebugLog.h"

Checkpoint::Checkpoint()
{
    mType = kTypeCode;
    SetName("Checkpoint");
}

bool Checkpoint::SetRespawn(float x, float y)
{
    const char *name = GetName() ? GetName() : "(null)";
    // Zero passes; only a strictly negative value fails, and either failure leaves both old
    // coordinates in place.
    if (x < 0.0f)
    {
        DebugForcePrint("Error, checkpoint %s was given negative X value.\n", name);
        return false;
    }
    if (y < 0.0f)
    {
        DebugForcePrint("Error, checkpoint %s was given negative Y value.\n", name);
        return false;
    }
    mRespawnX = x;
    mRespawnY = y;
    return true;
}

void Checkpoint::SetCamera(float x, float y)
{
    mCameraX = x;
    mCameraY = y;
}
