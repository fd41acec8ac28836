#pragma once
// PlayerWeapon: one of the eight special weapons the heroine carries beside the
// buster - a name, the palette variant that goes with it and an energy supply.
// The health bar reads them; "Shoot" only ever fires the buster.
#include <cstdint>
#include <string>

class PlayerWeapon
{
  public:
    PlayerWeapon(const char *name, const char *paletteVariant, int32_t maxEnergy);
    virtual ~PlayerWeapon() = default;

    const char *GetName() const { return mName.c_str(); }
    const char *GetPaletteVariant() const { return mPaletteVariant.c_str(); }
    int32_t GetMaxEnergy() const { return mMaxEnergy; }
    int32_t GetEnergy() const { return mEnergy; }
    void SetEnergy(int32_t energy) { mEnergy = energy; }
    // 0 to 28 for the health bar's gauge; -1 for a weapon without a supply.
    int32_t GetEnergyGauge() const;

  protected:
    PlayerWeapon() = default;

  private:
    std::string mName = "Not Set";
    std::string mPaletteVariant = "Palette1";
    int32_t mMaxEnergy = -1;
    int32_t mEnergy = -1; // -1: no supply
};

class LightningBit : public PlayerWeapon
{
  public:
    LightningBit() : PlayerWeapon("Lightning Bit", "Palette2", 28) {}
};
class NightmareCutter : public PlayerWeapon
{
  public:
    NightmareCutter() : PlayerWeapon("Nightmare Cutter", "Palette3", 14) {}
};
class PrismaticBeam : public PlayerWeapon
{
  public:
    PrismaticBeam() : PlayerWeapon("Prismatic Beam", "Palette8", 14) {}
};
class ChaosBlaster : public PlayerWeapon
{
  public:
    ChaosBlaster() : PlayerWeapon("ChaosBlaster", "Palette5", 28) {}
};
class SonicBuster : public PlayerWeapon
{
  public:
    SonicBuster() : PlayerWeapon("SonicBuster", "Palette4", 28) {}
};
class PermafrostShield : public PlayerWeapon
{
  public:
    PermafrostShield() : PlayerWeapon("PermafrostShield", "Palette7", 28) {}
};
class RockWrecker : public PlayerWeapon
{
  public:
    RockWrecker() : PlayerWeapon("Rock Wrecker", "Palette6", 28) {}
};
class CausticSpray : public PlayerWeapon
{
  public:
    CausticSpray() : PlayerWeapon("CausticSpray", "Palette9", 28) {}
};
