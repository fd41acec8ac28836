// The game's own enemy scripts, each enemy spawned alone from its preset on a
// walled floor with the heroine standing near: 600 ticks of its constructor,
// logic, hit-reaction and destruction scripts run without a single complaint,
// and it does what its scripts say (moves, shoots, hatches, dies to shots).
#include "EnemyTestSupport.h"
#include "entities/EntityManager.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "support/TestGlobals.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace
{
// Runs the game's scripts from the source tree, where their paths are relative to.
class InDataDirectory
{
  public:
    InDataDirectory() : mSaved(std::filesystem::current_path()) { std::filesystem::current_path(ZX_SOURCE_DATA_DIR); }
    ~InDataDirectory() { std::filesystem::current_path(mSaved); }

  private:
    std::filesystem::path mSaved;
};

std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every quoted string in the enemy scripts that matches the pattern.
std::set<std::string> NamedInScripts(const std::regex &pattern)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::recursive_directory_iterator("Data/Scripts/Enemies"))
    {
        if (entry.path().extension() != ".lua")
            continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

class PresetAlone : public testing::Test
{
  protected:
    PresetAlone()
        // 480 x 360 walled in, the floor's top at y 300, and a low step at the left.
        : level(480, 360, [](int32_t x, int32_t y) { return y >= 300 || x < 8 || x >= 472 || (x < 40 && y >= 280); })
    {
        // Every animation and sound the enemy scripts name exists, as in the game.
        for (const std::string &path : NamedInScripts(std::regex("\"(Root/Animations/[^\"]+)\"")))
        {
            auto *animation = new TindleAnimation();
            animation->SetFrameCount(1);
            animation->SetFrame(0, frames.emplace_back(std::make_unique<Bitmap>()).get());
            world.Library().AddPath(path.c_str());
            world.Library().RegisterObject(path.c_str(), animation);
        }
        for (const std::string &name : NamedInScripts(std::regex("PlaySound\\(\"([^\"]+)\"\\)")))
        {
            const std::string sound = world.WriteScript(name + ".ogg", "RIFF");
            Global().rAudioManager->Register(name.c_str(), "AsSound", "AsSample", sound.c_str());
        }
        // The heroine stands left of the enemies, out of their reach, and shrugs off their shots.
        Pella().SetPositionAutoCenter(90, 248, 0.0f);
        Pella().SetHealth(100000);
    }

    PlayerPony &Pella() { return *world.Entities().GetPlayer(); }

    void Tick()
    {
        world.Entities().Update();
        world.spawns.Update();
        world.Entities().EndTick();
    }

    std::vector<Enemy *> Enemies()
    {
        std::vector<Enemy *> found;
        for (int32_t i = 0; i < world.Entities().GetEntityCount(); i++)
            if (auto *enemy = dynamic_cast<Enemy *>(world.Entities().GetEntityAt(i)))
                found.push_back(enemy);
        return found;
    }

    int32_t EnemyShots()
    {
        int32_t count = 0;
        for (int32_t i = 0; i < world.Entities().GetEntityCount(); i++)
            if (auto *shot = dynamic_cast<RootProjectile *>(world.Entities().GetEntityAt(i)))
                count += std::strcmp(shot->GetName(), "ENEMY_LEMON_PROJECTILE") == 0;
        return count;
    }

    InDataDirectory directory;
    ScopedOptions options;
    std::vector<std::unique_ptr<Bitmap>> frames;
    EnemyWorld world;
    ScopedLevel level;
};

struct PresetCase
{
    const char *preset;
    float x, y;       // spawn point
    bool moves;       // leaves its spawn point
    bool shoots;      // shots aimed at her appear
    bool hatches;     // another enemy appears
    const char *hops; // a sound its moving plays, or null
};

const PresetCase kPresets[] = {
    {"Wasp", 300, 150, true, true, false, nullptr},
    {"Tick", 300, 275, true, false, false, nullptr},
    {"Buzzshot", 300, 100, true, false, true, nullptr},
    {"Butterfly", 300, 100, true, false, false, nullptr},
    {"DrillJumper", 300, 267, true, false, false, "DrillHop"},
    {"Sentinel", 300, 279, false, true, false, nullptr},
};
} // namespace

TEST_F(PresetAlone, EachRunsSixHundredTicksQuietlyAndActsAsItsScriptsSay)
{
    for (const PresetCase &c : kPresets)
    {
        SCOPED_TRACE(c.preset);
        world.Entities().ClearLevel();
        world.spawns.Clear();
        world.played.clear();
        auto *point = new EnemySpawnTrigger();
        point->SetName("Alone");
        ASSERT_TRUE(world.spawns.ApplyPreset(c.preset, point, c.preset, c.x, c.y));
        world.spawns.AddSpawnPoint(point);

        testing::internal::CaptureStderr();
        point->Spawn();
        Enemy *enemy = dynamic_cast<Enemy *>(world.Entities().FindByName(c.preset));
        const float startX = enemy ? enemy->Box().x : 0, startY = enemy ? enemy->Box().y : 0;
        float farthest = 0;
        int32_t shots = 0;
        bool hatched = false;
        for (int tick = 0; tick < 600 && enemy; tick++)
        {
            Tick();
            enemy = dynamic_cast<Enemy *>(world.Entities().FindByName(c.preset));
            if (enemy)
                farthest = std::max(farthest, std::hypot(enemy->Box().x - startX, enemy->Box().y - startY));
            shots = std::max(shots, EnemyShots());
            hatched = hatched || Enemies().size() > 1;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        for (const char *word : {"rror", "arning", "ail", "not found", "annot", "nil"})
            EXPECT_EQ(err.find(word), std::string::npos) << word << " in:\n" << err;

        if (c.preset == std::string("Butterfly"))
            // It flies straight at her and on past: off the view and gone well before the end.
            EXPECT_EQ(enemy, nullptr);
        else
            ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(farthest > 20, c.moves) << farthest;
        EXPECT_EQ(shots > 0, c.shoots) << shots;
        EXPECT_EQ(hatched, c.hatches);
        if (c.hops)
        {
            EXPECT_NE(std::find(world.played.begin(), world.played.end(), c.hops), world.played.end());
        }
    }
}

TEST_F(PresetAlone, ShotsWoundWithFlashesAndKillWithTheDestructionScript)
{
    for (const PresetCase &c : kPresets)
    {
        SCOPED_TRACE(c.preset);
        world.Entities().ClearLevel();
        world.spawns.Clear();
        world.played.clear();
        auto *point = new EnemySpawnTrigger();
        point->SetName("Alone");
        ASSERT_TRUE(world.spawns.ApplyPreset(c.preset, point, c.preset, c.x, c.y));
        world.spawns.AddSpawnPoint(point);
        testing::internal::CaptureStderr();
        point->Spawn();
        Enemy *enemy = dynamic_cast<Enemy *>(world.Entities().FindByName(c.preset));
        ASSERT_NE(enemy, nullptr);
        const int32_t health = enemy->GetHealth();
        int32_t shots = 0;
        bool wounded = false;
        for (int tick = 0; tick < 400 && world.Alive(enemy); tick++)
        {
            // A small shot over its box every eighth tick.
            if (tick % 8 == 0)
            {
                const HitboxRect &box = enemy->Box();
                world.AddShot(box.left, box.top, box.right, box.bottom, 0);
                shots++;
            }
            Tick();
            if (world.Alive(enemy) && enemy->GetHealth() < health)
                wounded = true;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        for (const char *word : {"rror", "arning", "ail", "not found", "annot"})
            EXPECT_EQ(err.find(word), std::string::npos) << word << " in:\n" << err;
        EXPECT_FALSE(world.Alive(enemy)) << "after " << shots << " shots";
        EXPECT_EQ(wounded, health > 1);
        EXPECT_GE(shots, health);
        // Its destruction script ran: every one ends with a sound.
        EXPECT_FALSE(world.played.empty());
        EXPECT_LE(point->GetFloat("RespawnTimer", 0), SpawnManager::kRespawnTicks);
        EXPECT_GT(point->GetFloat("RespawnTimer", 0), 0);
    }
}
