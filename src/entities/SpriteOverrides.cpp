#include "entities/SpriteOverrides.h"

#include "scripting/DataList.h"
#include "scripting/ScriptArgs.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace
{
// A number from the data list, whether a script defined it as a number or the
// engine stored an integer. False when there is no such number.
bool ReadNumber(RootSprite &sprite, const char *override, const char *name, float &value)
{
    DataList *data = sprite.GetDataList();
    DataKind kind;
    if (data && data->GetKind(name, kind))
    {
        void *cell = data->GetData(name);
        if (kind == DataKind::Float)
        {
            value = *static_cast<float *>(cell);
            return true;
        }
        if (kind == DataKind::Integer)
        {
            value = static_cast<float>(*static_cast<int32_t *>(cell));
            return true;
        }
    }
    sprite.ReportMissingData(override, name);
    return false;
}

// Writes in place, so a script reading the value sees the new one.
void WriteNumber(RootSprite &sprite, const char *name, float value)
{
    DataList *data = sprite.GetDataList();
    DataKind kind;
    if (!data || !data->GetKind(name, kind))
        return;
    void *cell = data->GetData(name);
    if (kind == DataKind::Float)
        *static_cast<float *>(cell) = value;
    else if (kind == DataKind::Integer)
        *static_cast<int32_t *>(cell) = ScriptArgs::ToInteger<int32_t>(value);
}

constexpr const char *kScrapPiece = "FUNCOVERRIDE_SCRAPPIECE";
constexpr const char *kWater = "FUNCOVERRIDE_WATER";

void Nothing(RootSprite &)
{
}

// A piece flung off a wreck: it flies and falls by its own speeds. A piece whose
// script forgot one of the values stays where it is.
void FallingPiece(RootSprite &sprite)
{
    static const char *const kNames[] = {"iTimer", "fXPos", "fYPos", "fXSpeed", "fYSpeed", "fYAccel"};
    float v[std::size(kNames)];
    for (size_t i = 0; i < std::size(kNames); i++)
        if (!ReadNumber(sprite, kScrapPiece, kNames[i], v[i]))
            return;
    float &timer = v[0], &x = v[1], &y = v[2], &xSpeed = v[3], &ySpeed = v[4], &yAccel = v[5];
    timer = timer + 1.0f;
    x = x + xSpeed;
    y = y + ySpeed;
    ySpeed = ySpeed + yAccel;
    WriteNumber(sprite, "iTimer", timer);
    WriteNumber(sprite, "fXPos", x);
    WriteNumber(sprite, "fYPos", y);
    WriteNumber(sprite, "fYSpeed", ySpeed);
    sprite.SetPosition(x - 30.0f, y - 30.0f);
}

// Two renders on, two off, in step with the piece's timer.
void BlinkingFrame(RootSprite &sprite)
{
    float timer = 0.0f, frame = 0.0f;
    if (!ReadNumber(sprite, kScrapPiece, "iTimer", timer) || !ReadNumber(sprite, kScrapPiece, "iFrame", frame))
    {
        sprite.SetAnimationProperties(0, RootSprite::kFrameHidden);
        return;
    }
    const int32_t phase = ScriptArgs::ToInteger<int32_t>(timer) % 4;
    const bool shown = phase == 2 || phase == 3;
    sprite.SetAnimationProperties(0, shown ? ScriptArgs::ToInteger<int32_t>(frame) : RootSprite::kFrameHidden);
}

// The surface texture repeats over the water's rectangle; its lower 13 pixels
// hang below the rectangle and it starts 3 texels above its top edge.
void WaterSurface(RootSprite &sprite)
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    if (!ReadNumber(sprite, kWater, "fLeft", left) || !ReadNumber(sprite, kWater, "fTop", top) ||
        !ReadNumber(sprite, kWater, "fRight", right) || !ReadNumber(sprite, kWater, "fBottom", bottom))
    {
        sprite.SetAnimationProperties(0, RootSprite::kFrameHidden);
        return;
    }
    sprite.UseOverRender(0, -3, left, top, right, bottom + 13.0f);
    sprite.SetAnimationProperties(0, RootSprite::kFrameAtTick);
}

void PlayOnce(RootSprite &sprite)
{
    sprite.SetAnimationProperties(0, RootSprite::kFrameAtTick);
}

const SpriteOverride kOverrides[] = {
    {kScrapPiece, FallingPiece, BlinkingFrame},
    {"FUNCOVERRIDE_PLAYONCE", Nothing, PlayOnce},
    {kWater, Nothing, WaterSurface},
};
} // namespace

const SpriteOverride *FindSpriteOverride(const char *name)
{
    if (!name)
        return nullptr;
    for (const SpriteOverride &entry : kOverrides)
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}
