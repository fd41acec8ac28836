#include "entities/ProjectileFlame.h"

#include "core/GlobalState.h"
#include "entities/RootProjectile.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/DataList.h"

#include <cmath>
#include <cstdio>

namespace
{
// A number the scripts defined on the projectile ("N" values are floats); null
// when the entry is missing or holds text.
float *FloatData(RootProjectile &shot, const char *name)
{
    DataList *data = shot.GetDataList();
    DataKind kind;
    if (!data || !data->GetKind(name, kind) || kind != DataKind::Float)
        return nullptr;
    return static_cast<float *>(data->GetData(name));
}

// A flame without its two values could never burn out: it is put out at once,
// with one line naming what the script forgot.
bool HasFlameData(RootProjectile &shot, float *angle, float *lifetime)
{
    if (angle && lifetime)
        return true;
    if (!shot.GetDestruct())
        std::fprintf(stderr,
                     "RootProjectile: %s needs the numbers fAngle and iLifetime in the data list, removing it.\n",
                     ProjectileFlame::kOverrideName);
    shot.SetDestruct(true);
    return false;
}
} // namespace

namespace ProjectileFlame
{
void Install(RootProjectile &shot)
{
    shot.SetNativeLogic(Logic);
    shot.SetNativeRender(Render);
}

void Logic(RootProjectile &shot)
{
    float *angle = FloatData(shot, "fAngle");
    float *lifetime = FloatData(shot, "iLifetime");
    if (!HasFlameData(shot, angle, lifetime))
        return;
    const HitboxRect &box = shot.Box();
    shot.SetPosition(box.x + kSpeed * std::cos(*angle), box.y + kSpeed * std::sin(*angle));
    *lifetime -= 1.0f;
    if (*lifetime < 1.0f)
        shot.SetDestruct(true);
}

void Render(RootProjectile &shot)
{
    float *lifetime = FloatData(shot, "iLifetime");
    TindleAnimation *animation = lifetime ? TindleAnimation::FromLibrary(kSpritePath) : nullptr;
    if (!animation)
    {
        shot.SetStaticFrame(nullptr);
        return;
    }
    const auto index = static_cast<int32_t>(std::trunc((60.0f - *lifetime) / 11.0f));
    shot.SetStaticFrame(animation->GetFrame(index));
    shot.SetDrawingOffsets(-9.0f, -19.0f);
}
} // namespace ProjectileFlame
