#pragma once
// GUIButton: a clickable area. A click is a press and a release both inside it;
// a click runs its executors in order. It draws only its children.
#include "core/NamedList.h"
#include "gui/GUIBaseObject.h"
#include "world/TransitionExecutors.h"

#include <memory>
#include <vector>

class GUIButton : public GUIBaseObject
{
  public:
    static constexpr int32_t kTypeCode = 3010;

    GUIButton();
    ~GUIButton() override;

    // Unless notOwned is set, the button destroys the executor with itself.
    void AddExecutor(RootExecutor *executor, bool notOwned);
    // Runs every executor in order, as a click does.
    void RunExecutors();
    int32_t GetExecutorCount() const { return mExecutors.GetCount(); }
    RootExecutor *GetExecutor(int32_t index) const;

    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

    bool WasPressedInside() const { return mPressedInside; }

  private:
    bool mPressedInside = false;
    bool mReleasedInside = false;
    NamedList mExecutors{false};
    std::vector<std::unique_ptr<RootExecutor>> mOwnedExecutors;
};
