#pragma once
// A world for enemies: scripts, the entity manager, a spawn manager, and an audio
// manager that notes which sounds were played.
#include "enemies/AIAttackHandler.h"
#include "enemies/AIMovementHandler.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAppearance.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHitbox.h"
#include "enemies/EnemyTypes.h"
#include "entities/EntityTestSupport.h"
#include "platform/AudioBlockFlags.h"
#include "platform/AudioManager.h"
#include "platform/SilentAudioBackend.h"
#include "world/SpawnManager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Notes the file stem of every sound played.
class NotingAudioBackend : public SilentAudioBackend
{
  public:
    explicit NotingAudioBackend(std::vector<std::string> &played) : mPlayed(played) {}
    bool Play(AudioHandle handle, float volume) override
    {
        if (const SilentChannel *channel = Find(handle))
            mPlayed.push_back(std::filesystem::path(channel->path).stem().string());
        return SilentAudioBackend::Play(handle, volume);
    }

  private:
    std::vector<std::string> &mPlayed;
};

class EnemyWorld : public EntityWorld
{
  public:
    EnemyWorld()
        : mSavedAudio(Global().rAudioManager),
          mSavedSpawns(GetSpawnManager()), mSavedBlocks{gbBlockAllAudio, gbBlockMusic, gbBlockSounds}
    {
        gbBlockAllAudio = gbBlockMusic = gbBlockSounds = false;
        mAudio = std::make_unique<AudioManager>(std::make_unique<NotingAudioBackend>(played));
        for (const char *name : {"Hurt", "Clink", "Boom"})
        {
            const std::string file = WriteScript(std::string(name) + ".ogg", "RIFF");
            mAudio->Register(name, "AsSound", "AsSound", file.c_str());
        }
        Global().rAudioManager = mAudio.get();
        SetSpawnManager(&spawns);
        logic = WriteScript("Logic.lua", "logicRuns = (logicRuns or 0) + 1\n");
    }
    ~EnemyWorld()
    {
        // Enemies go with the entity manager; the spawn points and sounds after them.
        Entities().ClearLevel();
        SetSpawnManager(mSavedSpawns);
        Global().rAudioManager = mSavedAudio;
        gbBlockAllAudio = mSavedBlocks[0];
        gbBlockMusic = mSavedBlocks[1];
        gbBlockSounds = mSavedBlocks[2];
    }

    // A registered enemy with a box at (x, y), the health given and a logic script
    // that counts its runs in the global logicRuns.
    Enemy *AddEnemy(float x, float y, float width, float height, int32_t health, const char *name = "Foe")
    {
        auto *enemy = new Enemy(name);
        enemy->SetBoundingBoxSize(width, height);
        enemy->SetPositionAutoCenter(x, y, 0.0f);
        enemy->Health().SetHealth(health);
        enemy->SetLogicScript(logic.c_str());
        Entities().Register(enemy->GetName(), enemy);
        return enemy;
    }

    // A shot of the heroine's over the box.
    RootProjectile *AddShot(float left, float top, float right, float bottom, int32_t damage, bool piercing = false)
    {
        RootProjectile *shot = MakeProjectile(left, top, right, bottom, ProjectileTarget::kEnemies);
        shot->SetDamage(damage);
        shot->SetPiercing(piercing);
        shot->SetKeepOnScreenExit(true);
        Entities().RegisterProjectile("Shot", shot);
        return shot;
    }

    bool Alive(const RootEntity *entity)
    {
        for (int32_t i = 0; i < Entities().GetEntityCount(); i++)
            if (Entities().GetEntityAt(i) == entity)
                return true;
        return false;
    }

    int LogicRuns() { return std::stoi(Eval("logicRuns or 0")); }

    std::vector<std::string> played;
    SpawnManager spawns;
    std::string logic;

  private:
    std::unique_ptr<AudioManager> mAudio;
    AudioManager *mSavedAudio;
    SpawnManager *mSavedSpawns;
    bool mSavedBlocks[3];
};
