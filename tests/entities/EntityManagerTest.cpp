/*
 * Tests of the entity manager's per-tick passes, lookups, special lists, projectile queries,
 * distance and angle measures, and particles. Probe entities write each Update, EndTick, Render,
 * OnDestruct and destruction into a shared journal. Take swaps that journal out, so each
 * expectation sees only the events since the last Take. ScopedEntityManager, ScopedOptions and
 * ScopedLevel install a manager, options and a level in the globals for one test and restore the
 * previous ones afterwards. Particle tests reseed std::rand and replay its draws to predict what
 * the manager produced.
 */
#include "EntityTestSupport.h"
#include "entities/DamageZone.h"
#include "entities/LadderZone.h"
#include "entities/Particle.h"
#include "player/PlayerPony.h"
#include "support/TestGlobals.h"
#include "world/Collision.h"

#include <cstdlib>
#include <cstring>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// A fresh manager with probes registered under their tags.
class EntityPass : public testing::Test
{
protected:
    // The probe is named with its tag so that Names() and the journal use the same words. After
    // Register the manager owns it: ClearLevel or a destruct flag destroys it, and the "~:tag"
    // line shows when.
    ProbeEntity *Add(const std::string &tag, int32_t type = 0)
    {
        auto *probe = new ProbeEntity(journal, tag, type);
        probe->SetName(tag.c_str());
        manager->Register(tag.c_str(), probe);
        return probe;
    }
    // Walks the list by index, with the player at slot 0. A null name becomes "" so the result
    // still has one entry per slot.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < manager->GetEntityCount(); i++)
            names.push_back(manager->GetEntityAt(i)->GetName() ? manager->GetEntityAt(i)->GetName() : "");
        return names;
    }
    // Swapping leaves the fixture's journal empty, so later events start a fresh record.
    Journal Take()
    {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    // Members are destroyed in reverse order: the manager goes first, then the journal, then the
    // options that tests define through DefineBool.
    ScopedOptions options;
    Journal journal; // outlives the manager, which writes destructions into it
    ScopedEntityManager manager;
};
} // namespace

// The manager's constructor makes the player. She is entry 0, found by "Player", and has type 10,
// yet GetLastID stays 0 because she was never registered. Her box starts at 100,100 with size
// 19x52, so right = 119 and bottom = 152.
TEST(EntityManagerHeroine, IsTheFirstEntryButNoRegistration)
{
    EntityManager manager;
    PlayerPony *player = manager.GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager.GetEntityCount(), 1);
    EXPECT_EQ(manager.GetEntityAt(0), player);
    EXPECT_EQ(manager.FindByName("Player"), player);
    EXPECT_EQ(player->GetType(), 10);
    EXPECT_STREQ(player->GetName(), "Player");
    EXPECT_EQ(manager.GetLastID(), 0);

    HitboxRect box;
    player->GetHitbox(box);
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom, box.x, box.y, box.z}),
              std::vector<float>({100, 100, 119, 152, 100, 100, 0}));
    float w, h;
    player->GetSize(w, h);
    EXPECT_EQ(w, 19.0f);
    EXPECT_EQ(h, 52.0f);
    EXPECT_TRUE(player->HasHitbox());
}

// Trace: left = 10.5, top = -20.25, right = 10.5 + 19 = 29.5, bottom = -20.25 + 52 = 31.75. nearZ
// = 3, and farZ = 3 + 4 = 7, so the preset farZ acts as a depth added to the new z.
TEST(EntityManagerHeroine, BoxFollowsHerPosition)
{
    EntityManager manager;
    PlayerPony &player = *manager.GetPlayer();
    player.Box().farZ = 4.0f;
    player.SetPositionAutoCenter(10.5f, -20.25f, 3.0f);
    const HitboxRect &box = player.Box();
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom, box.nearZ, box.farZ}),
              std::vector<float>({10.5f, -20.25f, 29.5f, 31.75f, 3.0f, 7.0f}));
    float x, y, z;
    player.GetPosition(x, y, z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({10.5f, -20.25f, 3.0f}));
}

// IDs come from one counter shared across classes, so a DamageZone followed by a RootProjectile
// gives n and n+1. GetLastID follows registrations only. Deleting an unregistered object does not
// reset it, and neither does ClearLevel.
TEST(EntityIDs, ObjectsOfDifferentClassesTakeConsecutiveIDs)
{
    ScopedEntityManager manager;
    auto *zone = new DamageZone();
    auto *projectile = new RootProjectile();
    EXPECT_EQ(projectile->GetID(), zone->GetID() + 1);
    manager->Register("P", projectile);
    EXPECT_EQ(manager->GetLastID(), projectile->GetID());
    // lastID names the last registration, whoever was created last.
    auto *later = new RootEntity();
    const int32_t laterID = later->GetID();
    manager->Register("Z", later);
    EXPECT_EQ(manager->GetLastID(), laterID);
    delete zone;
    manager->ClearLevel();
    EXPECT_EQ(manager->GetLastID(), laterID);
}

// Update skips the disabled "b", but EndTick and Render still visit every entity in list order.
TEST_F(EntityPass, UpdatesInListOrderAndDisabledEntitiesStillDrawAndEndTheTick)
{
    Add("a");
    Add("b")->SetEnabled(false);
    Add("c");
    manager->Update();
    manager->EndTick();
    manager->Render();
    EXPECT_THAT(Take(), ElementsAre("U:a", "U:c", "E:a", "E:b", "E:c", "R:a", "R:b", "R:c"));
}

// EndTick does not depend on a preceding Update, so two EndTicks in a row each reach every entity.
TEST_F(EntityPass, EndTickRunsWithoutAnUpdateWhilePaused)
{
    Add("a");
    manager->EndTick();
    manager->EndTick();
    EXPECT_THAT(Take(), ElementsAre("E:a", "E:a"));
}

// A flagged entity that is disabled gets no update. It still has OnDestruct called and is deleted,
// and all of that happens before the next entity updates.
TEST_F(EntityPass, DisabledEntityIsStillDestroyedWithOnDestructFirst)
{
    ProbeEntity *b = Add("b");
    Add("c");
    b->SetEnabled(false);
    b->SetDestruct(true);
    manager->Update();
    EXPECT_THAT(Take(), ElementsAre("D:b", "~:b", "U:c"));
    EXPECT_THAT(Names(), ElementsAre("Player", "c"));
}

// The entity removes itself right after its own update, before "b" runs, so the EndTick that
// follows reaches only "b".
TEST_F(EntityPass, SelfDestructionRemovesInTheSameTickWithoutEndTick)
{
    Add("a")->onUpdate = [](ProbeEntity &self) { self.SetDestruct(true); };
    Add("b");
    manager->Update();
    manager->EndTick();
    EXPECT_THAT(Take(), ElementsAre("U:a", "D:a", "~:a", "U:b", "E:b"));
}

// Pass 1: first flags last (armed), middle updates, last updates and flags first, then last is
// destroyed. Pass 2: first updates without flagging (armed is now false) and is then destroyed,
// and middle updates.
TEST_F(EntityPass, FlaggedByAnEarlierEntityGoesThisPassByALaterOneNextTick)
{
    ProbeEntity *first = Add("first");
    ProbeEntity *middle = Add("middle");
    ProbeEntity *last = Add("last");
    bool armed = true;
    first->onUpdate = [&armed, last](ProbeEntity &) {
        if (armed)
            last->SetDestruct(true);
        armed = false;
    };
    last->onUpdate = [first](ProbeEntity &) { first->SetDestruct(true); };
    manager->Update();
    // "last" is flagged before its turn: updated once more, then removed.
    EXPECT_THAT(Take(), ElementsAre("U:first", "U:middle", "U:last", "D:last", "~:last"));
    // "first" was flagged after its turn: it gets one more update next tick.
    manager->Update();
    EXPECT_THAT(Take(), ElementsAre("U:first", "D:first", "~:first", "U:middle"));
    EXPECT_THAT(Names(), ElementsAre("Player", "middle"));
    (void)middle;
}

// "born" is appended to the end of the list during a's update. Because the pass reads the list as
// it grows, "born" updates after "b" in the same pass.
TEST_F(EntityPass, EntitiesAddedDuringThePassAreUpdatedInTheSamePass)
{
    bool born = false;
    Add("a")->onUpdate = [this, &born](ProbeEntity &) {
        if (!born)
            Add("born");
        born = true;
    };
    Add("b");
    manager->Update();
    EXPECT_THAT(Take(), ElementsAre("U:a", "U:b", "U:born"));
    EXPECT_THAT(Names(), ElementsAre("Player", "a", "b", "born"));
}

// The wipe runs inside shot's own update. No "D:" lines appear, so wiping does not call
// OnDestruct. Both projectiles are deleted only after the pass has also updated "after", with
// shot's deletion logged before other's.
TEST_F(EntityPass, ProjectileWipingAllProjectilesFromItsOwnUpdateLivesUntilThePassEnds)
{
    auto *shot = new ProbeProjectile(journal, "shot");
    auto *other = new ProbeProjectile(journal, "other");
    shot->SetName("shot");
    manager->Register("shot", shot);
    manager->Register("other", other);
    Add("after");
    shot->onUpdate = [this](ProbeProjectile &self)
    {
        manager->WipeAllProjectiles();
        // Still alive and usable after the wipe returns.
        self.SetDepth(1.0f);
        journal.push_back("wiped");
    };
    manager->Update();
    EXPECT_THAT(Take(), ElementsAre("U:shot", "wiped", "U:after", "~:shot", "~:other"));
    EXPECT_THAT(Names(), ElementsAre("Player", "after"));
}

// Clearing from inside an update stops the pass: "b" never updates, both entities are deleted, and
// only the player remains.
TEST_F(EntityPass, LevelClearedDuringAnUpdateEndsThePassSafely)
{
    Add("a")->onUpdate = [this](ProbeEntity &) { manager->ClearLevel(); };
    Add("b");
    manager->Update();
    EXPECT_THAT(Take(), ElementsAre("U:a", "~:a", "~:b"));
    EXPECT_THAT(Names(), ElementsAre("Player"));
}

// An enabled entity flagged before the pass still gets its update before OnDestruct. A wipe called
// from OnDestruct deletes the shot once and leaves the non-projectile "after" to update.
TEST_F(EntityPass, DestructionScriptThatWipesItsOwnProjectileRemovesNothingElse)
{
    auto *shot = new ProbeProjectile(journal, "shot");
    shot->SetName("shot");
    manager->Register("shot", shot);
    Add("after");
    shot->SetDestruct(true);
    shot->onDestruct = [this](ProbeProjectile &) { manager->WipeAllProjectiles(); };
    manager->Update();
    EXPECT_THAT(Take(), ElementsAre("U:shot", "D:shot", "U:after", "~:shot"));
    EXPECT_THAT(Names(), ElementsAre("Player", "after"));
}

// Detach takes the entity off the list without deleting it; the caller then owns it, and its
// destruction is logged only at the delete.
TEST_F(EntityPass, DetachedEntityLeavesTheListAlive)
{
    ProbeEntity *a = Add("a");
    Add("b");
    manager->Detach(a);
    manager->Update();
    EXPECT_THAT(Take(), ElementsAre("U:b"));
    delete a;
    EXPECT_THAT(Take(), ElementsAre("~:a"));
}

// ClearLevel releases "MechSuit" through the no-op deleter it was registered with, so no "~:mech"
// is logged and the test frees it itself.
TEST_F(EntityPass, ClearLevelKeepsOnlyTheHeroineAndLeavesOthersOwnDeletersToThem)
{
    Add("a");
    auto *mech = new ProbeEntity(journal, "mech");
    manager->Register("MechSuit", mech, [](void *) {});
    Add("b");
    manager->ClearLevel();
    EXPECT_THAT(Names(), ElementsAre("Player"));
    EXPECT_THAT(Take(), ElementsAre("~:a", "~:b"));
    delete mech;
}

// Counts entities whose types fall in the range kProjectileFirst..kProjectileLast after the pass.
// "spent" is deleted during Update and "enemy" is outside the range, which leaves 2.
TEST_F(EntityPass, CountsTheProjectilesLeftStanding)
{
    Add("shot", TypeCode::kProjectileFirst);
    Add("spent", TypeCode::kProjectileLast)->SetDestruct(true);
    Add("platform", TypeCode::kProjectileLast);
    Add("enemy", TypeCode::kEnemy);
    manager->Update();
    EXPECT_EQ(manager->GetLiveProjectileCount(), 2);
}

// A captureless lambda can reach only statics, so the report is stored in them. The 36-byte report
// is "Enemies" null-terminated, zeros up to byte 32, and then the count in 4 little-endian bytes.
// So 2 gives 02 00 00 00, and -2 gives FE FF FF FF in two's complement.
TEST_F(EntityPass, CountsLiveEnemiesAndReportsThemToTheLink)
{
    static std::vector<uint8_t> sent;
    static int32_t kind = 0;
    manager->SetEnemyReportSink(
        [](int32_t k, const uint8_t *payload, size_t size)
        {
            kind = k;
            sent.assign(payload, payload + size);
        });
    Add("e1", TypeCode::kEnemy);
    Add("e2", TypeCode::kEnemy)->SetDestruct(true);
    Add("e3", TypeCode::kEnemy);
    Add("not an enemy", 12);
    manager->Update();
    EXPECT_EQ(manager->GetLiveEnemyCount(), 2);
    EXPECT_EQ(kind, 4);
    ASSERT_EQ(sent.size(), 36u);
    EXPECT_STREQ(reinterpret_cast<const char *>(sent.data()), "Enemies");
    EXPECT_TRUE(std::all_of(sent.begin() + 8, sent.begin() + 32, [](uint8_t b) { return b == 0; }));
    EXPECT_THAT(std::vector<uint8_t>(sent.begin() + 32, sent.end()), ElementsAre(2, 0, 0, 0));
    const std::vector<uint8_t> negative = EntityManager::BuildEnemyReport(-2);
    EXPECT_THAT(std::vector<uint8_t>(negative.begin() + 32, negative.end()), ElementsAre(0xFE, 0xFF, 0xFF, 0xFF));
}

// Entries in the ladder special list render only while the "ShowHitboxes" option is true. Ordinary
// entities render either way.
TEST_F(EntityPass, LaddersDrawOnlyWhileHitboxesAreShown)
{
    Add("a");
    manager->RegisterSpecialObject(SpecialList::kLadders, "ladder",
                                   static_cast<RootEntity *>(new ProbeEntity(journal, "ladder")),
                                   [](void *p) { delete static_cast<RootEntity *>(p); });
    manager->Render();
    EXPECT_THAT(Take(), ElementsAre("R:a"));
    options.DefineBool("ShowHitboxes", true);
    manager->Render();
    EXPECT_THAT(Take(), ElementsAre("R:a", "R:ladder"));
}

// The trace counts 2 entries, the player plus "a". Each entity's line shows its type, name and ID,
// as in " 0 a <id>- ", and the player's line starts with type 10.
TEST_F(EntityPass, TracedPassesPrintTheirBlocks)
{
    options.DefineBool("Debug_EntityManager", true);
    ProbeEntity *a = Add("a");
    const std::string log = CaptureStderrOf([&] { manager->Update(); });
    const std::string id = std::to_string(a->GetID());
    EXPECT_THAT(log, testing::StartsWith("[Entity Manager] Update Begin\n Size of list in Entity Manager 2\n"));
    EXPECT_THAT(log, testing::HasSubstr(" 0 a " + id + "- "));
    EXPECT_THAT(log, testing::HasSubstr(" 10 Player "));
    EXPECT_THAT(log, testing::EndsWith("[Entity Manager] Update Complete\n"));
}

// A special list is found only by its exact name; "Enemy List" is not one of them. Registering
// into an unknown list fails, logs the name, and leaves the object with the caller, so the journal
// stays empty. ResetSpecialLists runs each entry's deleter and leaves the list at count 0.
TEST(EntityManagerSpecialLists, SevenListsInOrderAndResetDestroysTheirContents)
{
    Journal journal;
    ScopedEntityManager manager;
    const char *names[] = {"Ladder List", "Checkpoint List", "Particle List", "Damage Zone List",
                           "Slip List",   "Push List",       "Slide List"};
    for (const char *name : names)
        EXPECT_NE(manager->GetSpecialList(name), nullptr) << name;
    EXPECT_EQ(manager->GetSpecialList("Enemy List"), nullptr);

    auto deleter = [](void *p) { delete static_cast<RootEntity *>(p); };
    EXPECT_TRUE(manager->RegisterSpecialObject("Push List", "p",
                                               static_cast<RootEntity *>(new ProbeEntity(journal, "p")), deleter));
    auto *stray = new ProbeEntity(journal, "stray");
    const std::string err = CaptureStderrOf(
        [&] {
            EXPECT_FALSE(manager->RegisterSpecialObject("Pusher List", "s", static_cast<RootEntity *>(stray), deleter));
        });
    EXPECT_EQ(err, "EM::RegisterSpecialObject:  Error, no sub-list Pusher List\n");
    EXPECT_TRUE(journal.empty()) << "an object no list took is still the caller's";

    manager->ResetSpecialLists();
    EXPECT_THAT(journal, ElementsAre("~:p"));
    EXPECT_EQ(manager->GetSpecialList("Push List")->GetCount(), 0);
    delete stray;
}

// Find matches registered names case-sensitively, while "This" in any case resolves the library's
// active object. A projectile's full name is "PROJ|<source>|<id>", and FindByPrefix matches its
// start. CountProjectiles returns -1 for a null source.
TEST(EntityManagerLookup, ByNameThisIDPrefixAndType)
{
    ScriptWorld world;
    ScopedEntityManager manager;
    auto *a = new RootEntity();
    auto *b = new RootProjectile();
    auto *c = new RootProjectile();
    manager->Register("Alpha", a);
    manager->RegisterProjectile("Pella", b);
    manager->RegisterProjectile("Pellatrix", c);

    EXPECT_EQ(manager->Find("Alpha"), a);
    EXPECT_EQ(manager->Find("alpha"), nullptr);
    EXPECT_EQ(manager->FindByID(b->GetID()), b);
    EXPECT_EQ(manager->FindByID(-5), nullptr);
    EXPECT_EQ(manager->FindByName(("PROJ|Pella|" + std::to_string(b->GetID())).c_str()), b);
    EXPECT_EQ(manager->FindByPrefix("PROJ|Pella"), b);
    // The source is a prefix: "Pella" also counts the "Pellatrix" shots.
    EXPECT_EQ(manager->CountProjectiles("Pella"), 2);
    EXPECT_EQ(manager->CountProjectiles("Pellatrix"), 1);
    EXPECT_EQ(manager->CountProjectiles(nullptr), -1);

    EXPECT_EQ(manager->Find("This"), nullptr);
    world.Library().SetActiveObject(a);
    EXPECT_EQ(manager->Find("tHIs"), a);
    // An active object that is no entity is found as an object, never as an entity.
    RootObject plain;
    world.Library().SetActiveObject(&plain);
    EXPECT_EQ(manager->Find("This"), nullptr);
    EXPECT_EQ(manager->FindObject("THIS"), &plain);
    world.Library().SetActiveObject(nullptr);

    // The two projectiles fall in the type range 200..299. The returned list only points at
    // entities and does not own them.
    auto projectiles = manager->EntitiesOfTypeRange(200, 299);
    EXPECT_EQ(projectiles->GetCount(), 2);
    EXPECT_FALSE(projectiles->OwnsData());
    EXPECT_EQ(projectiles->GetDataAt(0), b);
    EXPECT_EQ(manager->EntitiesOfType(10)->GetDataAt(0), manager->GetPlayer());
}

// The door claims (5,6) through IsSolidAt whether or not ladder tops are asked for. The ladder
// rect spans x 40..50 on top row 100.
TEST(EntityManagerPixels, EntitiesClaimPixelsAndLadderTopsOnlyWhenAsked)
{
    ScopedEntityManager manager;
    auto *door = new BoxEntity(0, 0, 0, 0);
    door->solidX = 5;
    door->solidY = 6;
    manager->Register("Door", door);
    auto *ladder = new LadderZone();
    ladder->SetRect(40.0f, 100.0f, 50.0f, 200.0f);
    manager->RegisterSpecialObject(SpecialList::kLadders, "L", static_cast<RootEntity *>(ladder),
                                   [](void *p) { delete static_cast<RootEntity *>(p); });

    EXPECT_TRUE(manager->IsPixelClaimed(5, 6, false));
    EXPECT_FALSE(manager->IsPixelClaimed(5, 7, true));
    struct Case
    {
        int32_t x, y;
        bool withLadderTops;
    } const claimed[] = {{40, 100, true}, {45, 100, true}, {50, 100, true}};
    // Each top-row pixel is claimed only with ladder tops on. Endpoints 40 and 50 count, so the
    // range is inclusive.
    for (const Case &c : claimed)
    {
        EXPECT_TRUE(manager->IsPixelClaimed(c.x, c.y, true)) << c.x << "," << c.y;
        EXPECT_FALSE(manager->IsPixelClaimed(c.x, c.y, false)) << c.x << "," << c.y;
    }
    // Points one step off the top row (y 101 and 99) or outside the span (x 39 and 51) are never
    // claimed.
    for (const Case &c : {Case{45, 101, true}, Case{39, 100, true}, Case{51, 100, true}, Case{45, 99, true}})
        EXPECT_FALSE(manager->IsPixelClaimed(c.x, c.y, true)) << c.x << "," << c.y;
}

// No level pixel is solid, so any block can come only from the ladder. ScopedLevel cleared the
// movement switches and restores them when it is destroyed, so setting ladderTopsSolid here does
// not carry into other tests.
TEST(EntityManagerPixels, ALadderTopBlocksAFallingBoxOnlyWhileLadderTopsAreSolid)
{
    ScopedEntityManager manager;
    ScopedLevel level(200, 200, [](int32_t, int32_t) { return false; });
    auto *ladder = new LadderZone();
    ladder->SetRect(40.0f, 100.0f, 50.0f, 180.0f);
    manager->RegisterSpecialObject(SpecialList::kLadders, "L", static_cast<RootEntity *>(ladder),
                                   [](void *p) { delete static_cast<RootEntity *>(p); });
    EXPECT_FALSE(IsBlocked(45, 100));
    EXPECT_FALSE(ladder->IsSolidAt(45, 100));
    gMovementSwitches.ladderTopsSolid = true;
    EXPECT_TRUE(IsBlocked(45, 100));
    EXPECT_TRUE(ladder->IsSolidAt(45, 100));
    EXPECT_FALSE(IsBlocked(45, 101));
    EXPECT_FALSE(ladder->IsSolidAt(45, 101));
}

// --- Projectile queries -----------------------------------------------------------

namespace
{
class ProjectileQueries : public testing::Test
{
protected:
    // Each shot is registered as projectile source "Test", which CountProjectiles later matches by
    // prefix.
    RootProjectile *Shot(float left, float top, float right, float bottom, uint8_t targets)
    {
        RootProjectile *shot = MakeProjectile(left, top, right, bottom, targets);
        manager->RegisterProjectile("Test", shot);
        return shot;
    }
    // Reads the manager's cached projectile list as it stands, without rebuilding it.
    std::vector<void *> Cached()
    {
        std::vector<void *> cached;
        for (int32_t i = 0; i < manager->GetProjectileList().GetCount(); i++)
            cached.push_back(manager->GetProjectileList().GetDataAt(i));
        return cached;
    }

    ScopedOptions options;
    ScopedEntityManager manager;
};

std::vector<void *> Contents(const NamedList &list)
{
    std::vector<void *> contents;
    for (int32_t i = 0; i < list.GetCount(); i++)
        contents.push_back(list.GetDataAt(i));
    return contents;
}
} // namespace

// Flag 1 selects atHer (1) and atBoth (3) by bit test. A rebuild with the same flag keeps the
// stale cache even though atHer was retargeted. Switching to 2 rebuilds and now picks atHer,
// atEnemies and atBoth. Back to 1, only atBoth is left.
TEST_F(ProjectileQueries, ListIsRebuiltOnlyWhenTheTargetFlagChanges)
{
    RootProjectile *atHer = Shot(0, 0, 10, 10, ProjectileTarget::kPlayer);
    RootProjectile *atEnemies = Shot(0, 0, 10, 10, ProjectileTarget::kEnemies);
    RootProjectile *atBoth = Shot(0, 0, 10, 10, 3);
    manager->Register("Plain", new RootEntity());

    manager->BuildProjectileList(1);
    EXPECT_THAT(Cached(), ElementsAre(atHer, atBoth));
    EXPECT_EQ(manager->GetProjectileTargetFlag(), 1);
    // Retargeting is no change in the set of projectiles: the cache stands.
    atHer->SetTargetFlags(ProjectileTarget::kEnemies);
    manager->BuildProjectileList(1);
    EXPECT_THAT(Cached(), ElementsAre(atHer, atBoth));
    manager->BuildProjectileList(2);
    EXPECT_THAT(Cached(), ElementsAre(atHer, atEnemies, atBoth));
    manager->BuildProjectileList(1);
    EXPECT_THAT(Cached(), ElementsAre(atBoth));
}

// Every change to the set of projectiles resets the cached flag to 0 and empties the cache.
// "first" is detached by the third change, so ClearLevel does not own it and the test deletes it.
TEST_F(ProjectileQueries, EveryChangeInTheSetOfProjectilesEmptiesTheCache)
{
    RootProjectile *first = Shot(0, 0, 10, 10, 1);
    const std::function<void()> changes[] = {
        [&] { Shot(0, 0, 10, 10, 1); },
        [&] { manager->Register("by name", MakeProjectile(0, 0, 1, 1, 1)); },
        [&] { manager->Detach(first); },
        [&]
        {
            manager->Register("doomed", MakeProjectile(0, 0, 1, 1, 1));
            manager->BuildProjectileList(1);
            manager->FindByName("doomed")->SetDestruct(true);
            manager->Update();
        },
        [&] { manager->WipeAllProjectiles(); },
        [&] { manager->ClearLevel(); },
    };
    for (size_t i = 0; i < std::size(changes); i++)
    {
        // Building first ensures that each change has a filled cache to empty.
        manager->BuildProjectileList(1);
        changes[i]();
        EXPECT_EQ(manager->GetProjectileTargetFlag(), 0) << "change " << i;
        EXPECT_EQ(manager->GetProjectileList().GetCount(), 0) << "change " << i;
    }
    delete first;
}

// The wipe resets the cache, yet ProjectilesHittingBox(1, ...) rebuilds it for flag 1. Two
// entities remain: the player and the kept shot.
TEST_F(ProjectileQueries, AfterAWipeTheNextQueryRebuildsForTheCachedFlag)
{
    RootProjectile *kept = Shot(0, 0, 10, 10, 1);
    kept->SetKeptOnWipe(true);
    Shot(0, 0, 10, 10, 1);
    HitboxRect box = Rect(5, 5, 6, 6);
    EXPECT_EQ(manager->ProjectilesHittingBox(1, box)->GetCount(), 2);
    manager->WipeAllProjectiles();
    EXPECT_THAT(Contents(*manager->ProjectilesHittingBox(1, box)), ElementsAre(kept));
    EXPECT_EQ(manager->GetEntityCount(), 2);
}

// Edges touch inclusively: touching's right edge of 10 meets the box's left edge of 10, while
// apart stops at 9.9. doomed overlaps the box but is skipped because it is flagged. No shot
// carries flag 2.
TEST_F(ProjectileQueries, HitsAreInclusiveAndSkipProjectilesAboutToBeDestroyed)
{
    RootProjectile *touching = Shot(0, 0, 10, 10, 1);
    RootProjectile *apart = Shot(0, 0, 9.9f, 10, 1);
    RootProjectile *inside = Shot(12, 12, 13, 13, 1);
    RootProjectile *doomed = Shot(10, 10, 20, 20, 1);
    doomed->SetDestruct(true);
    const HitboxRect box = Rect(10, 10, 20, 20);
    EXPECT_THAT(Contents(*manager->ProjectilesHittingBox(1, box)), ElementsAre(touching, inside));
    EXPECT_EQ(manager->ProjectilesHittingBox(2, box)->GetCount(), 0);
    (void)apart;
}

// straddling's corner (90,90) lies inside the 0..100 square, so it counts even though most of its
// box is outside. A vertex count of 0 matches nothing.
TEST_F(ProjectileQueries, PolygonCatchesAProjectileByAnyCornerOfItsBox)
{
    const float xs[] = {0, 100, 100, 0}, ys[] = {0, 0, 100, 100};
    RootProjectile *straddling = Shot(90, 90, 150, 150, 2);
    RootProjectile *outside = Shot(150, 150, 160, 160, 2);
    RootProjectile *wrongTarget = Shot(10, 10, 20, 20, 1);
    EXPECT_THAT(Contents(*manager->ProjectilesInPolygon(2, 4, xs, ys)), ElementsAre(straddling));
    EXPECT_EQ(manager->ProjectilesInPolygon(2, 0, xs, ys)->GetCount(), 0);
    (void)outside;
    (void)wrongTarget;
}

// Three entities remain: the player, "Plain" and the kept shot, which is the only "Test"
// projectile left.
TEST_F(ProjectileQueries, WipeKeepsProjectilesThatAskToBeKeptAndEverythingElse)
{
    Shot(0, 0, 1, 1, 1);
    Shot(0, 0, 1, 1, 2)->SetKeptOnWipe(true);
    manager->Register("Plain", new RootEntity());
    manager->WipeAllProjectiles();
    EXPECT_EQ(manager->GetEntityCount(), 3);
    EXPECT_EQ(manager->CountProjectiles("Test"), 1);
}

// --- Measures ----------------------------------------------------------------------

TEST(EntityManagerMeasures, DistanceAndAngleBetweenPositions)
{
    // Positions are each box's top-left corner. From a at (10,20) to diagonal at (13,24), dx = 3
    // and dy = 4, so the distance is 5.
    ScopedEntityManager manager;
    BoxEntity a(10, 20, 11, 21), right(13, 20, 14, 21), below(10, 24, 11, 25), above(10, 16, 11, 17),
        left(7, 20, 8, 21), diagonal(13, 24, 14, 25);
    EXPECT_EQ(manager->Distance(&a, &diagonal), 5.0f);
    // Angles are measured clockwise from up, where y decreases: right is 90, down 180, left 270.
    struct Case
    {
        BoxEntity *to;
        float degrees;
    } const cases[] = {{&right, 90.0f}, {&below, 180.0f}, {&above, 0.0f}, {&left, 270.0f}};
    for (const Case &c : cases)
        EXPECT_NEAR(manager->Angle(&a, c.to), c.degrees, 1e-4f);
    // A null target gives 361 for the angle, and a null argument gives 10000 for the distance
    // along with an error line on stderr.
    EXPECT_EQ(manager->Angle(&a, nullptr), 361.0f);
    const std::string err = CaptureStderrOf([&] { EXPECT_EQ(manager->Distance(nullptr, &a), 10000.0f); });
    EXPECT_THAT(err,
                testing::MatchesRegex(
                    "EntityManager::GetDistanceBetweenEntities:  Failed, one of the entities .*/0x.* is invalid\n"));
}

// --- Particles ----------------------------------------------------------------------

TEST(Particles, ExplosionDrawsItsRandomNumbersInOrder)
{
    // The draws are replayed in the same order as the explosion makes them: the count (30..100), a
    // draw for the first particle's angle, three colour bytes, and a lifetime (150..194). Any
    // change to that order breaks the match.
    ScopedEntityManager manager;
    std::srand(1234);
    const int count = 30 + std::rand() % 71;
    const int r1 = std::rand();
    const float red = static_cast<float>(std::rand() & 0xFF) / 255.0f;
    const float green = static_cast<float>(std::rand() & 0xFF) / 255.0f;
    const float blue = static_cast<float>(std::rand() & 0xFF) / 255.0f;
    const int lifetime = 150 + std::rand() % 45;

    std::srand(1234);
    manager->ParticleExplosion(100.0f, 50.0f, 1.0f);
    NamedList *particles = manager->GetSpecialList(SpecialList::kParticles);
    ASSERT_EQ(particles->GetCount(), count);
    const auto &p = *static_cast<Particle *>(particles->GetDataAt(0));
    const float angle = static_cast<float>(r1 % 20001 - 10000) / 10000.0f * 0.392699f + 1.0f;
    EXPECT_EQ(std::vector<float>({p.x, p.y, p.z, p.red, p.green, p.blue, p.alpha}),
              std::vector<float>({100.0f, 50.0f, -0.515f, red, green, blue, 1.0f}));
    EXPECT_EQ(p.lifetime, lifetime);
    EXPECT_EQ(p.motion.vx, std::cos(angle) * 5.0f);
    EXPECT_EQ(p.motion.vy, std::sin(angle) * 5.0f);
    EXPECT_EQ(p.behaviour, &BounceParticle);
    for (int i = 0; i < particles->GetCount(); i++)
    {
        const auto *q = static_cast<Particle *>(particles->GetDataAt(i));
        EXPECT_GE(q->lifetime, 150);
        EXPECT_LT(q->lifetime, 195);
    }
}

// Trace: after n updates the remaining life is 150 - n, and alpha is remaining / 90 once that
// drops below 90. n = 60 leaves 90 (alpha 1), n = 61 leaves 89/90, n = 149 leaves 1/90, and update
// 150 removes the particle.
TEST(Particles, FadeOverTheLastNinetyTicksAndGoOnTheLastUpdate)
{
    ScopedOptions options;
    ScopedEntityManager manager;
    auto *particle = new Particle;
    particle->lifetime = 150;
    particle->behaviour = [](Particle &) { return false; };
    manager->RegisterSpecialObject(SpecialList::kParticles, "X", particle,
                                   [](void *p) { delete static_cast<Particle *>(p); });
    NamedList *particles = manager->GetSpecialList(SpecialList::kParticles);
    for (int tick = 1; tick <= 60; tick++)
        manager->Update();
    EXPECT_EQ(particle->alpha, 1.0f);
    manager->Update();
    EXPECT_EQ(particle->alpha, 89.0f / 90.0f);
    for (int tick = 62; tick <= 149; tick++)
        manager->Update();
    EXPECT_EQ(particle->alpha, 1.0f / 90.0f);
    EXPECT_EQ(particles->GetCount(), 1);
    manager->Update();
    EXPECT_EQ(particles->GetCount(), 0);
}

// AdvanceParticle returns true when the particle should die. That happens with no behaviour, or
// when the behaviour returns true (lifetime still drops, 500 to 499). A default particle's
// lifetime of -1 is left at -1.
TEST(Particles, WithoutBehaviourOrWhenItFinishesTheParticleDies)
{
    Particle still;
    EXPECT_TRUE(AdvanceParticle(still));
    Particle finishing;
    finishing.lifetime = 500;
    finishing.behaviour = [](Particle &) { return true; };
    EXPECT_TRUE(AdvanceParticle(finishing));
    EXPECT_EQ(finishing.lifetime, 499);
    Particle forever;
    forever.behaviour = [](Particle &) { return false; };
    EXPECT_FALSE(AdvanceParticle(forever));
    EXPECT_EQ(forever.lifetime, -1);
}

TEST(Particles, BounceOffTheFloorAndOffAWall)
{
    // Floor from row 12 down, wall from column 20 on.
    ScopedLevel level(64, 64, [](int32_t x, int32_t y) { return y >= 12 || x >= 20; });

    Particle falling;
    falling.x = 5.7f;
    falling.y = 10.0f;
    falling.motion.vx = 0.5f;
    falling.motion.vy = 1.75f;
    EXPECT_FALSE(BounceParticle(falling));
    EXPECT_EQ(falling.x, 5.0f);
    EXPECT_EQ(falling.y, 11.0f);
    EXPECT_EQ(falling.motion.vy, -2.0f * 0.35f);
    EXPECT_EQ(falling.motion.vx, 0.5f * 0.9f);
    EXPECT_EQ(falling.motion.remainderY, 0.0f);
    EXPECT_EQ(falling.motion.remainderX, 0.5f);

    // Trace: vx 3 moves the particle from x 18 to 19. Column 20 is wall, so it stops there and vx
    // reverses at half speed, giving -1.5.
    Particle flying;
    flying.x = 18.0f;
    flying.y = 5.0f;
    flying.motion.vx = 3.0f;
    flying.motion.vy = -0.25f; // level flight this tick
    BounceParticle(flying);
    EXPECT_EQ(flying.x, 19.0f);
    EXPECT_EQ(flying.y, 5.0f);
    EXPECT_EQ(flying.motion.vx, -1.5f);
    // One of three pixels was still to go when the wall stopped it.
    EXPECT_EQ(flying.motion.remainderX, -0.5f);
}

// Trace: one pixel up from row 4 reaches 3, and row 2 is ceiling. The rebound is small enough that
// both vy and vx are zeroed.
TEST(Particles, ACeilingBounceTooSlowToMatterStopsDead)
{
    // Ceiling down to row 2.
    ScopedLevel level(64, 64, [](int32_t, int32_t y) { return y <= 2; });
    Particle rising;
    rising.x = 5.0f;
    rising.y = 4.0f;
    rising.motion.vx = 0.04f;
    rising.motion.vy = -2.25f; // -2 after gravity: the second pixel up is ceiling
    BounceParticle(rising);
    EXPECT_EQ(rising.y, 3.0f);
    EXPECT_EQ(rising.motion.vy, 0.0f);
    EXPECT_EQ(rising.motion.vx, 0.0f);
}
