#pragma once
// A world for sprite tests: scripts, the DataLibrary and an entity manager whose
// heroine sits still, with helpers to register frame animations of placeholder
// bitmaps and to create sprites from script text.
#include "EntityTestSupport.h"
#include "entities/RootSprite.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "support/TestGlobals.h"

#include <memory>
#include <string>
#include <vector>

class SpriteWorld : public EntityWorld
{
  public:
    SpriteWorld()
    {
        // Only the sprites take part in the update passes of these tests.
        if (PlayerPony *player = Entities().GetPlayer())
            player->SetEnabled(false);
        // Scripts keep what they observe in this table.
        Lua().ExecuteString("seen = {}");
    }

    // The functions the boot defines for every script (the effects share one);
    // run from the data directory.
    void LoadSetupFuncs() { Lua().ExecuteFile("Data/Scripts/SetupFuncs.lua"); }

    // An animation of frameCount placeholder bitmaps (no texture: nothing needs a
    // display), registered at the path. The frames are kept in Frame(path, i).
    TindleAnimation *AddAnimation(const char *path, int32_t frameCount, float ticksPerFrame = 1.0f)
    {
        auto *animation = new TindleAnimation();
        animation->SetTicksPerFrame(ticksPerFrame);
        animation->SetFrameCount(frameCount);
        for (int32_t i = 0; i < frameCount; i++)
        {
            mBitmaps.push_back(std::make_unique<Bitmap>());
            animation->SetFrame(i, mBitmaps.back().get());
        }
        Library().AddPath(path);
        Library().RegisterObject(path, animation);
        return animation;
    }

    // Creates a sprite of that name, configures it with the text while it is
    // active, as a script would, and returns it.
    RootSprite *MakeSprite(const char *name, const std::string &configure = "")
    {
        Run(std::string("Sprite_Create('") + name + "')\n" + configure);
        auto *sprite = dynamic_cast<RootSprite *>(Library().GetActiveObject());
        Run("DL_PopActiveObject()");
        return sprite;
    }

    // The script text as a file in the world's directory; returns its path.
    std::string Script(const std::string &name, const std::string &text) { return WriteScript(name, text); }

    // The entries a script put in the global table `seen`, joined by spaces.
    std::string Seen() { return Eval("table.concat(seen, ' ')"); }

  private:
    std::vector<std::unique_ptr<Bitmap>> mBitmaps;
};
