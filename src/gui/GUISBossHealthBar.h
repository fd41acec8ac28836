#pragma once
// GUISBossHealthBar: a column of up to 32 chips showing one boss's health. A
// script makes an enemy the bar's target; loading a map forgets it. The bar
// reads its target only through HealthBarTarget, and a target that goes away
// while shown leaves the bar empty rather than pointing at freed memory.
#include "gui/GUIBaseObject.h"
#include "resources/Bitmap.h"
#include "resources/ResourceRef.h"

#include <cstdint>

class Bitmap;

// What the boss bar can show: anything with a current health. Destroying one
// clears every bar that shows it.
class HealthBarTarget
{
  public:
    HealthBarTarget() = default;
    HealthBarTarget(const HealthBarTarget &) = delete;
    HealthBarTarget &operator=(const HealthBarTarget &) = delete;
    virtual ~HealthBarTarget();

    virtual int32_t GetHealthBarHealth() const = 0;
    virtual int32_t GetHealthBarMaxHealth() const = 0;
};

class GUISBossHealthBar : public GUIBaseObject
{
  public:
    static constexpr int32_t kChipCount = 32;
    static constexpr int32_t kChipSpacing = 3;

    GUISBossHealthBar();
    ~GUISBossHealthBar() override;

    void SetTarget(HealthBarTarget *target) { rTarget = target; }
    HealthBarTarget *GetTarget() const { return rTarget; }
    // How many chips the target's health fills (0 without a target), at most the column.
    int32_t GetChipsShown() const;

    void OnResetNotification(int32_t code) override;
    void RenderObject() override;

    // Every bar lets go of a target that is being destroyed.
    static void ForgetTarget(const HealthBarTarget *target);

  private:
    Bitmap *BarImage() const { return rBarImage; }
    Bitmap *ChipImage() const { return rChipImage; }

    bool mImagesLookedUp = false;
    ResourceRef<Bitmap> rBarImage;
    ResourceRef<Bitmap> rChipImage;
    HealthBarTarget *rTarget = nullptr;
};
