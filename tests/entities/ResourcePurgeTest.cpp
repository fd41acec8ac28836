// Scripts may purge or remove any resource of the DataLibrary while something
// still holds it across ticks: the system font, the heroine's animation slots and
// charge sparks, sprite slots, a projectile's static frame, an animation's frames.
// Every holder must then read nothing, and the ticks that follow must not touch
// the destroyed resource (the sanitizer build catches any that does).
#include "entities/EntityTestSupport.h"
#include "entities/RootProjectile.h"
#include "entities/RootSprite.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/Font.h"
#include "resources/TindleAnimation.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr const char *kAnimationPath = "Root/Animations/Held/All/Anim";
constexpr const char *kFramePath = "Root/Images/Held/All/Frame";
constexpr const char *kFontPath = "Root/Fonts/All/All/SystemFont";

template <typename T> T &Mutable(const T &view)
{
    return const_cast<T &>(view);
}

// An animation of one frame, both in the library as a script would register them.
class PurgeWorld : public EntityWorld
{
  public:
    PurgeWorld()
    {
        Library().AddPath(kAnimationPath);
        Library().AddPath(kFramePath);
        Library().AddPath(kFontPath);
        frame = new Bitmap();
        Library().Register(kFramePath, frame, DeleteBitmap);
        animation = new TindleAnimation();
        animation->SetFrameCount(1);
        animation->SetFrame(0, frame);
        Library().RegisterObject(kAnimationPath, animation);
        font = new Font();
        Library().Register(kFontPath, font, DeleteFont);
    }
    ~PurgeWorld() { Global().rSystemFont = nullptr; }

    PlayerPony &Pella() { return *Entities().GetPlayer(); }

    Bitmap *frame = nullptr;
    TindleAnimation *animation = nullptr;
    Font *font = nullptr;
    TindleAnimation looseAnimation; // owned by the test, its frame by the library
    RootSprite *sprite = nullptr;
    std::unique_ptr<RootProjectile> shot;
};

struct Holder
{
    const char *name;
    const char *heldPath; // the resource it holds
    std::function<void(PurgeWorld &)> take;
    std::function<const void *(PurgeWorld &)> read; // what it would draw from now
};

const Holder kHolders[] = {
    {"system font", kFontPath, [](PurgeWorld &w) { Global().rSystemFont = w.font; },
     [](PurgeWorld &) -> const void * { return Global().rSystemFont; }},
    {"heroine's animation slot", kAnimationPath,
     [](PurgeWorld &w) { w.Run(std::string("Player_SetProperty('Animation', 3, '") + kAnimationPath + "')"); },
     [](PurgeWorld &w) -> const void * { return w.Pella().Look().slots[3]; }},
    {"heroine's charge slot", kAnimationPath,
     [](PurgeWorld &w) { w.Run(std::string("Player_SetProperty('ChargeAnim', 1, '") + kAnimationPath + "')"); },
     [](PurgeWorld &w) -> const void * { return w.Pella().Look().chargeSlots[1]; }},
    {"charge spark", kAnimationPath,
     [](PurgeWorld &w)
     {
         ChargeSpark &spark = Mutable(w.Pella().Buster()).sparks[0];
         spark.age = 0;
         spark.rAnimation = w.animation;
     },
     [](PurgeWorld &w) -> const void * { return w.Pella().Buster().sparks[0].rAnimation; }},
    {"sprite slot", kAnimationPath,
     [](PurgeWorld &w)
     {
         w.Run(std::string("Sprite_Create('Held')\nSprite_SetProperty('AnimationsTotal', 1)\n"
                           "Sprite_SetProperty('Animation', 0, '") +
               kAnimationPath + "')\nSprite_SetProperty('Lifetime', -1)");
         w.sprite = dynamic_cast<RootSprite *>(w.Library().GetActiveObject());
         w.Run("DL_PopActiveObject()");
     },
     [](PurgeWorld &w) -> const void * { return w.sprite ? w.sprite->GetAnimation(0) : nullptr; }},
    {"projectile's static frame", kFramePath,
     [](PurgeWorld &w)
     {
         w.shot = std::make_unique<RootProjectile>();
         w.shot->SetFrameFromAnimation(kAnimationPath, 0, 0.0f, 0.0f);
     },
     [](PurgeWorld &w) -> const void *
     {
         float x = 0.0f, y = 0.0f;
         return w.shot->ChooseFrame(x, y);
     }},
    {"animation's frame", kFramePath,
     [](PurgeWorld &w)
     {
         w.looseAnimation.SetFrameCount(1);
         w.looseAnimation.SetFrame(0, w.frame);
     },
     [](PurgeWorld &w) -> const void * { return w.looseAnimation.GetFrameAt(0); }},
};

// How scripts take a resource away; %s is the held path.
struct Removal
{
    const char *name;
    std::function<std::string(const std::string &path)> script;
};

const Removal kRemovals[] = {
    {"purge of everything", [](const std::string &) { return std::string("DL_Purge('ALL', false)"); }},
    {"purge of the heading",
     [](const std::string &path) { return "DL_Purge('" + path.substr(0, path.rfind('/')) + "', false)"; }},
    {"purge of the entry", [](const std::string &path) { return "DL_Purge('" + path + "', false)"; }},
    {"removal as a variable", [](const std::string &path) { return "VM_RemVar('" + path + "')"; }},
};
} // namespace

TEST(ResourcePurge, EveryHolderReadsNothingOnceItsResourceIsGone)
{
    for (const Holder &holder : kHolders)
        for (const Removal &removal : kRemovals)
        {
            SCOPED_TRACE(std::string(holder.name) + ", " + removal.name);
            PurgeWorld world;
            holder.take(world);
            ASSERT_NE(holder.read(world), nullptr) << "held before the purge";

            EXPECT_EQ(world.Run(removal.script(holder.heldPath)), "");
            EXPECT_EQ(holder.read(world), nullptr);
            // The ticks after the purge run every holder's reads.
            world.Entities().Update();
            world.Entities().EndTick();
            EXPECT_EQ(holder.read(world), nullptr);
        }
}

// Purging one resource leaves the holders of the others drawing as before.
TEST(ResourcePurge, OtherResourcesStayHeld)
{
    PurgeWorld world;
    world.Run(std::string("Player_SetProperty('Animation', 3, '") + kAnimationPath + "')");
    Global().rSystemFont = world.font;
    world.Run(std::string("DL_Purge('") + kFramePath + "', false)");
    EXPECT_EQ(world.Pella().Look().slots[3], world.animation);
    EXPECT_EQ(world.animation->GetFrame(0), nullptr);
    EXPECT_EQ(Global().rSystemFont, world.font);

    // Kept objects outlive the tree, and their holders keep them.
    world.Run("DL_Purge('ALL', true)");
    EXPECT_EQ(world.Pella().Look().slots[3], world.animation);
    EXPECT_EQ(Global().rSystemFont, world.font);
    delete world.animation;
    delete world.font;
    EXPECT_EQ(world.Pella().Look().slots[3], nullptr);
    EXPECT_EQ(Global().rSystemFont, nullptr);
}
