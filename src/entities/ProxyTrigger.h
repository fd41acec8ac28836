#pragma once
// ProxyTrigger: a box with a condition and an action. Every tick, while enabled,
// the action runs when the condition holds. Spawn points are proxy triggers with
// both routines set; the ones level scripts make have neither and only draw their
// outline.
#include "entities/RootEntity.h"

#include <functional>

class ProxyTrigger : public RootEntity
{
  public:
    static constexpr int32_t kTypeCode = 401;

    using Condition = std::function<bool(ProxyTrigger &)>;
    using Action = std::function<void(ProxyTrigger &)>;
    using RenderRoutine = std::function<void(ProxyTrigger &)>;

    ProxyTrigger();

    void SetTriggerBox(float left, float top, float right, float bottom);
    float GetTriggerLeft() const { return mLeft; }
    float GetTriggerTop() const { return mTop; }
    float GetTriggerRight() const { return mRight; }
    float GetTriggerBottom() const { return mBottom; }

    bool IsTriggerEnabled() const { return mTriggerEnabled; }
    void SetTriggerEnabled(bool enabled) { mTriggerEnabled = enabled; }
    // A missing condition counts as always true.
    void SetCondition(Condition condition) { mCondition = std::move(condition); }
    void SetAction(Action action) { mAction = std::move(action); }
    // Calls the new routine once straight away, as a first drawing.
    void SetRenderRoutine(RenderRoutine routine);

    void Update() override;
    void Render() override;

    // The default drawing: while "ShowHitboxes" is on, a line loop around the box.
    // It draws in level coordinates: whoever calls Render has already translated by
    // the active camera's view (the entity manager does; spawn-point drawing must).
    static void RenderOutline(ProxyTrigger &trigger);

  private:
    float mLeft = 0.0f, mTop = 0.0f, mRight = 0.0f, mBottom = 0.0f;
    bool mTriggerEnabled = false;
    Condition mCondition;
    Action mAction;
    RenderRoutine mRenderRoutine = RenderOutline;
};
