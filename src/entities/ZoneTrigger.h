#pragma once
// ZoneTrigger: runs a Lua script while the heroine touches one of its rectangles.
// Without NoRefire the script runs on every tick of contact; with it, once per
// visit - she must leave every rectangle before it can fire again.
#include "entities/RootEntity.h"
#include "scripting/Utilities.h"

#include <optional>
#include <string>
#include <vector>

class ZoneTrigger : public RootEntity
{
  public:
    static constexpr int32_t kTypeCode = 400;
    // More rectangles than any level needs; larger counts are refused rather than
    // allocated.
    static constexpr int32_t kMaxHitboxes = 4096;

    ZoneTrigger();

    // Replaces the rectangles by count zeroed ones; a negative count gives none.
    // False (and nothing changed) above kMaxHitboxes.
    bool SetHitboxCount(int32_t count);
    int32_t GetHitboxCount() const { return static_cast<int32_t>(mHitboxes.size()); }
    // An index outside the array is ignored.
    void SetTriggerRect(int32_t index, float left, float top, float right, float bottom);
    // Four zeros outside the array.
    FloatBox GetTriggerRect(int32_t index) const;

    // A null path removes the script.
    void SetScript(const char *path, int32_t callData = -1);
    const char *GetScript() const { return mScript ? mScript->c_str() : nullptr; }
    int32_t GetCallData() const { return mCallData; }
    void SetNoRefire(bool noRefire) { mNoRefire = noRefire; }
    bool IsNoRefire() const { return mNoRefire; }
    // The rectangle the heroine touched last; -1 before she touched any.
    int32_t GetActiveHitbox() const { return mActiveHitbox; }
    bool HasFired() const { return mFired; }

    void Update() override;
    void Render() override;

  private:
    // The first rectangle the box overlaps, or -1.
    int32_t FindTouched(const HitboxRect &box) const;

    std::vector<FloatBox> mHitboxes;
    int32_t mActiveHitbox = -1;
    std::optional<std::string> mScript;
    int32_t mCallData = -1;
    bool mNoRefire = false;
    bool mFired = false;
};
