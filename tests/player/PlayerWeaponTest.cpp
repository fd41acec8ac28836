// The eight weapon records the heroine carries and the gauges the health bar reads.
#include "player/PlayerWeapon.h"

#include "player/PlayerPony.h"

#include <gtest/gtest.h>
#include <string>

// The gauge reads 28 for every record, whether its maximum is 14 or 28, because each starts full.
// A current weapon of -1 is the buster. Indices run 0 to 7: 8 and anything outside give a null
// weapon and a gauge of -1.
TEST(Weapons, SheCarriesTheEightInOrderWithFullGaugesAndTheBusterSelected)
{
    struct Expected
    {
        const char *name, *palette;
        int32_t energy;
    } const expected[] = {
        {"Lightning Bit", "Palette2", 28}, {"Nightmare Cutter", "Palette3", 14}, {"Prismatic Beam", "Palette8", 14},
        {"ChaosBlaster", "Palette5", 28},  {"SonicBuster", "Palette4", 28},      {"PermafrostShield", "Palette7", 28},
        {"Rock Wrecker", "Palette6", 28},  {"CausticSpray", "Palette9", 28},
    };
    PlayerPony pella;
    EXPECT_EQ(pella.GetCurrentWeapon(), -1);
    for (int32_t i = 0; i < PlayerPony::kWeaponCount; i++)
    {
        SCOPED_TRACE(i);
        const PlayerWeapon *weapon = pella.GetWeapon(i);
        ASSERT_NE(weapon, nullptr);
        EXPECT_STREQ(weapon->GetName(), expected[i].name);
        EXPECT_STREQ(weapon->GetPaletteVariant(), expected[i].palette);
        EXPECT_EQ(weapon->GetMaxEnergy(), expected[i].energy);
        EXPECT_EQ(weapon->GetEnergy(), expected[i].energy);
        EXPECT_EQ(pella.GetWeaponEnergyGauge(i), 28);
    }
    for (int32_t outside : {-1, 8, 1000})
    {
        EXPECT_EQ(pella.GetWeaponEnergyGauge(outside), -1) << outside;
        EXPECT_EQ(pella.GetWeapon(outside), nullptr) << outside;
    }
}

// The gauge is energy * 28 / maximum, truncated. For the cutter's maximum of 14, 7 gives 14 and 1
// gives 2. For the bit's maximum of 28, 27 stays 27. Negative energy gives -1.
TEST(Weapons, TheGaugeScalesEnergyToTwentyEightTruncated)
{
    NightmareCutter cutter;
    cutter.SetEnergy(7);
    EXPECT_EQ(cutter.GetEnergyGauge(), 14);
    cutter.SetEnergy(1);
    EXPECT_EQ(cutter.GetEnergyGauge(), 2);
    cutter.SetEnergy(0);
    EXPECT_EQ(cutter.GetEnergyGauge(), 0);
    cutter.SetEnergy(-1);
    EXPECT_EQ(cutter.GetEnergyGauge(), -1) << "no supply";

    LightningBit bit;
    bit.SetEnergy(27);
    EXPECT_EQ(bit.GetEnergyGauge(), 27);

    // The arguments are name, palette and maximum energy. With a maximum of 3, 2 * 28 / 3 gives
    // 18.
    PlayerWeapon odd("Odd", "Palette1", 3);
    odd.SetEnergy(2);
    EXPECT_EQ(odd.GetEnergyGauge(), 18); // 18.67 truncated
    // A maximum of 0 yields -1 rather than a division.
    PlayerWeapon empty("Empty", "Palette1", 0);
    empty.SetEnergy(5);
    EXPECT_EQ(empty.GetEnergyGauge(), -1) << "a weapon without a maximum has no gauge";
}
