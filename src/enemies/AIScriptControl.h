#pragma once
// AIScriptControl: the movement that hands its owner to a Lua script. The script
// runs once per tick while the movement is current, sees the movement as the
// active object and keeps its own state in named, typed properties; "Timer"
// counts the runs. Nothing marks it done.
#include "enemies/AIMovement.h"
#include "scripting/TypedPropertyCell.h"

#include <optional>
#include <string>
#include <vector>

class AIScriptControl : public AIMovement
{
  public:
    static constexpr const char *kTimerName = "Timer";

    AIScriptControl();

    // Stores the first non-null owner only.
    void SetOwner(Enemy *owner);
    Enemy *GetOwner() const { return rScriptOwner; }
    int32_t GetTimer() const { return mTimer; }
    const char *GetScript() const { return mScript ? mScript->c_str() : nullptr; }
    void SetScript(const char *path);

    void Update(HitboxRect &box) override;

    // Script state. Lookups find the first property of a name; "Timer" is the run count.
    int PushProperty(lua_State *L, const char *name) const;
    void SetProperty(lua_State *L, const char *name, int valueIndex);
    void DefineProperty(lua_State *L, const char *name, int letterIndex, int valueIndex);

  protected:
    void Step(HitboxRect &box) override;

  private:
    struct Property
    {
        std::string name;
        std::optional<TypedPropertyCell> cell; // empty for the timer and for unknown letters
        bool isTimer = false;
    };
    const Property *Find(const char *name) const;

    int32_t mTimer = 0;
    std::optional<std::string> mScript;
    Enemy *rScriptOwner = nullptr;
    std::vector<Property> mProperties;
};
