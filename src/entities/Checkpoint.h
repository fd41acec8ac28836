#pragma once
// Checkpoint: a zone that, once the heroine touches it, becomes where she returns
// after losing a life, with an optional camera corner for that return. Kept in
// the entity manager's "Checkpoint List"; reloading the same map keeps it and its
// activated state.
#include "entities/RootZone.h"

class Checkpoint : public RootZone
{
  public:
    static constexpr int32_t kTypeCode = 18;

    Checkpoint();

    bool IsActivated() const { return mActivated; }
    void SetActivated(bool activated) { mActivated = activated; }
    float GetRespawnX() const { return mRespawnX; }
    float GetRespawnY() const { return mRespawnY; }
    // False, with a message naming the checkpoint and nothing changed, for a
    // negative coordinate (X is tested first).
    bool SetRespawn(float x, float y);
    // -1 in either coordinate: no camera position.
    float GetCameraX() const { return mCameraX; }
    float GetCameraY() const { return mCameraY; }
    void SetCamera(float x, float y);

  private:
    bool mActivated = false;
    float mRespawnX = 0.0f, mRespawnY = 0.0f;
    float mCameraX = -1.0f, mCameraY = -1.0f;
};
