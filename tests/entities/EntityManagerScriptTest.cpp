// EM_*: finding and pushing entities, measures, collisions, wipes and particles.
#include "EntityTestSupport.h"
#include "support/CallCaseName.h"
#include "entities/DamageZone.h"

#include <cctype>
#include <gmock/gmock.h>

namespace
{
// call is wrapped by the test into tostring((...)); stderrText is the exact expected output and
// result the string form of the first returned value.
struct MisuseCase
{
    const char *call;
    const char *stderrText;
    const char *result;
};

// Some failures push fallback values instead of nothing: a bad distance gives 10000 and a bad
// angle call gives 0, each with a printed note, while an angle to an unknown entity gives 361
// silently. Boxes that only touch count as colliding: 0..10 against 10..20 is true, but a gap at
// 11 is false. Extra arguments to EM_WipeAllProjectiles are ignored.
const MisuseCase kMisuse[] = {
    {"EM_Exists()", "EM_Exists: Failed, invalid argument list\n", "nil"},
    {"EM_Exists('a', 'b')", "EM_Exists: Failed, invalid argument list\n", "nil"},
    {"EM_Exists('Nobody')", "", "false"},
    {"EM_Exists('Player')", "", "true"},
    {"EM_ParticleExplosion(1, 2)", "EM_ParticleExplosion: Failed, invalid argument list\n", "nil"},
    {"EM_GetDistanceBetweenEntities('Player')",
     "EM_GetDistanceBetweenEntities:  Failed, invalid argument list\n - Pushing dummy value of 10000.0f\n", "10000"},
    {"EM_GetDistanceBetweenEntities('Nobody', 'Nada')",
     "EntityManager::GetDistanceBetweenEntities:  Failed, one of the entities (nil)/(nil) is invalid\n", "10000"},
    {"EM_GetAngleBetweenEntities()",
     "EM_GetAngleBetweenEntities:  Failed, invalid argument list\n - Pushing dummy value of 0.0f\n", "0"},
    {"EM_GetAngleBetweenEntities('Player', 'Nada')", "", "361"},
    {"EM_AreEntitiesColliding('Player')", "EM_AreEntitiesColliding: Failed, invalid argument list\n", "nil"},
    {"EM_AreEntitiesColliding(0, 0, 10, 10, 'Nobody')", "Failed (nil)\n", "false"},
    {"EM_AreEntitiesColliding(0, 0, 10, 10, 10, 10, 20, 20)", "", "true"},
    {"EM_AreEntitiesColliding(0, 0, 10, 10, 11, 0, 20, 10)", "", "false"},
    {"EM_AreEntitiesColliding(100, 100, 100, 100, 'Player')", "", "true"},
    {"EM_AreEntitiesColliding('Player', 'Nobody')", "", "false"},
    {"EM_GetLastID()", "", "0"},
    {"EM_WipeAllProjectiles(1, 2)", "", "nil"},
};

class EntityManagerMisuse : public testing::TestWithParam<MisuseCase>
{
};

} // namespace

// The inner parentheses cut the call's results to exactly one value, so a call that pushes nothing
// becomes nil and tostring prints "nil" instead of raising an error.
TEST_P(EntityManagerMisuse, PrintsItsWordsAndReturnsItsResult)
{
    EntityWorld world;
    const MisuseCase &misuse = GetParam();
    const std::string err = world.Run(std::string("result = tostring((") + misuse.call + "))");
    EXPECT_EQ(err, misuse.stderrText) << misuse.call;
    EXPECT_EQ(world.Eval("result"), misuse.result) << misuse.call;
}

INSTANTIATE_TEST_SUITE_P(Table, EntityManagerMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);

// The silence flag mutes the invalid-argument reports of EM_Exists, EM_ParticleExplosion and
// EM_AreEntitiesColliding, but the angle call's text, with its dummy-value line, is still printed.
TEST(EntityManagerScript, SilenceMutesTheSharedReportsButNotTheFixedTexts)
{
    EntityWorld world;
    EXPECT_EQ(world.Run("LM_SetSilenceFlag(true) EM_Exists() EM_ParticleExplosion() EM_AreEntitiesColliding()"), "");
    EXPECT_EQ(world.Run("EM_GetAngleBetweenEntities()"),
              "EM_GetAngleBetweenEntities:  Failed, invalid argument list\n - Pushing dummy value of 0.0f\n");
}

namespace
{
// Runs EM_PushEntity with the arguments and answers what became active; the
// caller's object comes back with DL_PopActiveObject.
RootObject *PushAndSee(EntityWorld &world, const std::string &arguments, RootObject *caller)
{
    // Every form of EM_PushEntity, whether it finds something or not, must deepen the stack by
    // exactly one; the pop afterwards must restore the caller, whatever became active.
    world.Activate(caller);
    const int depth = world.Library().GetStackDepth();
    world.Run("EM_PushEntity(" + arguments + ")");
    EXPECT_EQ(world.Library().GetStackDepth(), depth + 1) << arguments;
    RootObject *pushed = world.Library().GetActiveObject();
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), caller) << arguments;
    return pushed;
}
} // namespace

// Names and the 'By ID' and 'SpecialList' keywords are matched by case. Any argument beyond a
// form's own count makes it push null, and the particle list cannot be pushed from.
TEST(EntityManagerScript, PushEntityFormsAndWhatTheyLeaveActive)
{
    EntityWorld world;
    auto *target = new RootEntity();
    auto *caller = new RootEntity();
    world.Entities().Register("Target", target);
    world.Entities().Register("Caller", caller);
    world.Run("Ladder_Create('Rungs', 0, 0, 10, 10)");
    world.Run("EM_ParticleExplosion(5, 5, 0)");
    // The ID is sent as text inside the Lua chunk, so it must match the target's current ID.
    const std::string id = std::to_string(target->GetID());
    NamedList *ladders = world.Entities().GetSpecialList(SpecialList::kLadders);

    struct Case
    {
        std::string arguments;
        RootObject *expected;
    } const cases[] = {
        {"'Target'", target},
        {"'This'", nullptr},
        {"'tHIS'", nullptr},
        {"'Nobody'", nullptr},
        {"'By ID', " + id, target},
        {"'By ID', " + id + ", 1", nullptr},
        {"'by id', " + id, nullptr},
        {"'By ID'", nullptr},
        {"'SpecialList', 'Ladder List', 'Rungs'", static_cast<RootEntity *>(ladders->GetDataAt(0))},
        {"'SpecialList', 'Ladder List', 'Nothing'", nullptr},
        {"'SpecialList', 'Particle List', 'X'", nullptr},
        {"'SpecialList', 'No List', 'Rungs'", nullptr},
        {"'Target', 2", nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PushAndSee(world, c.arguments, caller), c.expected) << c.arguments;

    // Without arguments it still saves the caller's object, so the pop balances.
    EXPECT_EQ(world.Run("EM_PushEntity()"), "EM_PushEntity: Failed, invalid argument list\n");
    // Even a push without arguments leaves null active, and its saved caller is restored by the
    // pop below.
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), caller);
}

// The answer for any spelling of 'This' depends only on whether something is active; a plain
// RootObject that is not a registered entity is enough.
TEST(EntityManagerScript, ExistsThisAnswersWhetherAnythingIsActive)
{
    EntityWorld world;
    RootObject animationLike;
    for (const char *name : {"This", "THIS", "tHiS"})
    {
        world.Activate(nullptr);
        EXPECT_EQ(world.Eval(std::string("EM_Exists('") + name + "')"), "false") << name;
        world.Activate(&animationLike);
        EXPECT_EQ(world.Eval(std::string("EM_Exists('") + name + "')"), "true") << name;
    }
    world.Activate(nullptr);
}

// After the update destroys the pushed entity, the active slot is empty, not dangling. The RE_
// calls then print nothing and reach no object, which is why the caller's depth is still -2 after
// the pop.
TEST(EntityManagerScript, PushedEntityDestroyedLaterLeavesNothingActive)
{
    EntityWorld world;
    auto *doomed = new RootEntity();
    auto *caller = new RootEntity();
    world.Entities().Register("Doomed", doomed);
    world.Entities().Register("Caller", caller);
    world.Activate(caller);
    world.Run("EM_PushEntity('Doomed') RE_SetDestruct(true)");
    world.Entities().Update();
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    EXPECT_EQ(world.Run("RE_SetDepth(5) RE_SetEnabledState(false)"), "");
    EXPECT_EQ(world.Eval("EM_Exists('This')"), "false");
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), caller);
    EXPECT_EQ(caller->GetDepth(), -2.0f);
}

// Angles use 0 for up and increase clockwise: A to Right is +x, giving 90, and A to Below is +y,
// giving 180. A to Far is 3 by 4, so the distance is 5. Right starts at x 13, two past A's edge at
// 11, so they do not collide, but the box 11..13 touches Right's edge and does.
TEST(EntityManagerScript, MeasuresBetweenNamedEntities)
{
    EntityWorld world;
    world.Entities().Register("A", new BoxEntity(10, 20, 11, 21));
    world.Entities().Register("Right", new BoxEntity(13, 20, 14, 21));
    world.Entities().Register("Below", new BoxEntity(10, 24, 11, 25));
    world.Entities().Register("Far", new BoxEntity(13, 24, 14, 25));
    EXPECT_EQ(world.Eval("EM_GetAngleBetweenEntities('A', 'Right')"), "90");
    EXPECT_EQ(world.Eval("EM_GetAngleBetweenEntities('A', 'Below')"), "180");
    EXPECT_EQ(world.Eval("EM_GetDistanceBetweenEntities('A', 'Far')"), "5");
    EXPECT_EQ(world.Eval("EM_AreEntitiesColliding('A', 'Right')"), "false");
    EXPECT_EQ(world.Eval("EM_AreEntitiesColliding(11, 21, 13, 22, 'Right')"), "true");
}

// EM_GetLastID gives the ID of the last registered projectile. The wipe removes the projectile,
// leaving one main entity. The explosion's particle count varies, so only a range is checked.
TEST(EntityManagerScript, LastIDWipeAndExplosion)
{
    EntityWorld world;
    auto *shot = MakeProjectile(0, 0, 1, 1, 1);
    world.Entities().RegisterProjectile("Pella", shot);
    EXPECT_EQ(world.Eval("EM_GetLastID()"), std::to_string(shot->GetID()));
    world.Run("EM_WipeAllProjectiles()");
    EXPECT_EQ(world.Entities().GetEntityCount(), 1);
    world.Run("EM_ParticleExplosion(100, 100, 3.14159)");
    const int32_t count = world.Entities().GetSpecialList(SpecialList::kParticles)->GetCount();
    EXPECT_GE(count, 30);
    EXPECT_LE(count, 100);
}

// Every entity call with odd counts and types, on nothing, an entity and a zone:
// it reports and returns, never a Lua error, and the active-object stack stays
// balanced apart from the saving pushes of the push and creation calls.
TEST(EntityScriptRobustness, EveryCallSurvivesOddArgumentsWhateverIsActive)
{
    // The argument lists include NaN, infinities, the integer edges, format specifiers, tables,
    // functions and overlong 'By ID' and 'SpecialList' forms.
    EntityWorld world;
    const char *argumentLists[] = {
        "",
        "nil",
        "{}",
        "function() end",
        "true, false",
        "'%s%n%d', 1e308, -1e308",
        "0/0, 2^53, -2^31 - 1, 'This'",
        "'By ID', 1, 2, 3, 4, 5, 6, 7, 8, 9",
        "'SpecialList', 'Particle List', 'X'",
        "'Rectangle', 0/0, 1/0, -1/0, 'x'",
    };
    world.Run("EM_ParticleExplosion(5, 5, 0) Ladder_Create('L', 0, 0, 5, 5)");
    auto *entity = new BoxEntity(0, 0, 10, 10);
    world.Entities().Register("E", entity);
    auto *zone = new DamageZone();
    // The zone lives in a special list that holds untyped data, so it is given a deleter that
    // destroys it as a RootEntity.
    world.Entities().RegisterSpecialObject(SpecialList::kDamageZones, "Z", static_cast<RootEntity *>(zone),
                                           [](void *p) { delete static_cast<RootEntity *>(p); });
    testing::internal::CaptureStderr();
    for (RootObject *active :
         {static_cast<RootObject *>(nullptr), static_cast<RootObject *>(entity), static_cast<RootObject *>(zone)})
        for (auto functions : {RootEntityScriptFunctions(), LadderScriptFunctions(), DamageZoneScriptFunctions(),
                               SlipPushSlideScriptFunctions(), EntityManagerScriptFunctions()})
            for (const ScriptFunction &function : functions)
                for (const char *arguments : argumentLists)
                {
                    world.Activate(active);
                    // pcall turns any Lua error into ok = false with its message; for example,
                    // "ok, message = pcall(EM_Exists, nil)".
                    const std::string chunk = std::string("ok, message = pcall(") + function.name +
                                              (arguments[0] ? ", " : "") + arguments + ")";
                    world.Lua().ExecuteString(chunk.c_str());
                    EXPECT_EQ(world.Eval("ok"), "true") << chunk << " " << world.Eval("message");
                    // The push and creation calls leave saving pushes behind, so the stack is
                    // emptied before the next call runs.
                    while (world.Library().GetStackDepth() > 0)
                        world.Library().PopActiveEntity();
                }
    // The reports of the whole sweep are discarded; only ok is checked.
    testing::internal::GetCapturedStderr();
    world.Activate(nullptr);
}
