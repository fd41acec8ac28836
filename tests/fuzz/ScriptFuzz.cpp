// A hostile modder in a box: boots the managers the script families act on (no
// window), then replays seeded random sequences of calls over every registered
// script function, with arguments drawn from a table of hostile values and with
// random objects made active between calls. The functions and the property names
// they take come from the registration tables, so a new call is fuzzed as soon as
// it is registered.
//
//   zx_script_fuzz [--seed N]... [--calls N] [--seconds S] [--budget-ms MS] [--verbose]
//
// Every seed given runs N calls (2000 by default) in a freshly booted world; with
// --seconds, random seeds follow until the time is up. A failing seed replays with
//   zx_script_fuzz --seed N --calls N --verbose
// which prints every call before making it. A failure is a sanitizer report, a
// Lua error raised by a call, or a call that runs past its time budget (named on
// standard output); the exit code is then non-zero.
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "enemies/AIAttackHandler.h"
#include "enemies/AIMovementHandler.h"
#include "enemies/AIScriptControl.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHitbox.h"
#include "entities/EntityManager.h"
#include "entities/RootEntity.h"
#include "entities/RootProjectile.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "platform/GLEnumerations.h"
#include "platform/SilentAudioBackend.h"
#include "resources/TindleLumpManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "world/CameraManager.h"
#include "world/LineartLevel.h"
#include "world/MapManager.h"
#include "world/TransitionManager.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

struct Options
{
    std::vector<uint64_t> seeds;
    int calls = 2000;
    double seconds = 0.0;
    int budgetMs = 2000;
    bool verbose = false;
};

// The descriptor the driver's own words go to; the engine's reports on standard
// error go to /dev/null unless --verbose asks for them.
int gOut = 1;

void Say(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char *format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (length > 0) [[maybe_unused]]
        ssize_t ignored = write(gOut, text, std::min(static_cast<size_t>(length), sizeof(text) - 1));
}

// The call in flight, for the watchdog and for a sanitizer's dying words.
std::mutex gCallMutex;
// A plain buffer: a sanitizer may die after the program's strings are gone.
char gCallText[512];
uint64_t gSeed = 0;
int gCallIndex = 0;
// When the call in flight started, on the wall clock and on the calling thread's
// CPU clock (milliseconds); 0 when no call runs. The budget is CPU time, so that
// a busy machine cannot fail a call; a call that waits instead of working fails
// at ten times the budget on the wall clock.
std::atomic<int64_t> gCallStart{0};
std::atomic<int64_t> gCallStartCpu{0};
clockid_t gCallerClock = CLOCK_MONOTONIC;

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

int64_t CallerCpuMs()
{
    timespec now{};
    clock_gettime(gCallerClock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SayReplay()
{
    Say("replay: zx_script_fuzz --seed %llu --calls %d --verbose\n", static_cast<unsigned long long>(gSeed),
        gCallIndex + 1);
}

// The sanitizers end a faulty run with abort() (abort_on_error=1): the call that
// did it is named on the way out.
void OnAbort(int signal)
{
    Say("\n== fault in seed %llu, call %d: %s\n", static_cast<unsigned long long>(gSeed), gCallIndex, gCallText);
    SayReplay();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Watchdog(int budgetMs)
{
    for (;;)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int64_t start = gCallStart.load(), startCpu = gCallStartCpu.load();
        if (start != 0 && (CallerCpuMs() - startCpu > budgetMs || NowMs() - start > 10 * int64_t{budgetMs}))
        {
            std::lock_guard lock(gCallMutex);
            Say("\n== seed %llu, call %d ran past its budget of %d ms: %s\n", static_cast<unsigned long long>(gSeed),
                gCallIndex, budgetMs, gCallText);
            SayReplay();
            _exit(3);
        }
    }
}

// --- The world -------------------------------------------------------------------

// A small level: a floor, a wall and a ledge, in 2 x 2 chunks of 128 pixels.
std::unique_ptr<LineartLevel> SmallLevel()
{
    constexpr uint32_t kChunk = 128, kSize = 2 * kChunk;
    std::vector<uint8_t> solid(static_cast<size_t>(kSize) * kSize, 0);
    for (uint32_t y = 0; y < kSize; y++)
        for (uint32_t x = 0; x < kSize; x++)
            if (y >= 200 || x < 8 || x >= kSize - 8 || (y >= 120 && y < 128 && x >= 64 && x < 160))
                solid[static_cast<size_t>(y) * kSize + x] = 1;
    auto level = std::make_unique<LineartLevel>(2, 2, kChunk, kChunk);
    level->SetSolidPixels(kSize, kSize, solid);
    return level;
}

// The managers of the boot, bar the display and the loading screen.
class World
{
  public:
    World()
    {
        GlobalState &g = Global();
        g.rLumpManager = new TindleLumpManager();
        g.rLuaManager = new LuaManager();
        RegisterAllScriptFamilies(g.rLuaManager->GetState());
        g.rControlManager = new ControlManager();
        g.rOptionsManager = new OptionsManager();
        g.rDataLibrary = new DataLibrary();
        g.rAudioManager = new AudioManager(std::make_unique<SilentAudioBackend>());
        g.rCameraManager = new CameraManager();
        g.rEntityManager = new EntityManager();
        g.rMapManager = new MapManager();
        g.rMapManager->SetLevel(SmallLevel());
        g.rTransitionManager = new TransitionManager();
        BuildEnumerationTable();
        gbScriptSilence = false;
    }
    ~World() { Teardown(); }
    World(const World &) = delete;
    World &operator=(const World &) = delete;

    lua_State *State() { return Global().rLuaManager->GetState(); }

  private:
    static void Teardown()
    {
        GlobalState &g = Global();
        auto destroy = [](auto *&pointer)
        {
            delete pointer;
            pointer = nullptr;
        };
        destroy(g.rEntityManager);
        destroy(g.rLuaManager);
        destroy(g.rCameraManager);
        destroy(g.rControlManager);
        destroy(g.rOptionsManager);
        destroy(g.rAudioManager);
        destroy(g.rMapManager);
        destroy(g.rTransitionManager);
        destroy(g.rDataLibrary);
        destroy(g.rLumpManager);
        gbScriptSilence = false;
    }
};

// --- The hostile values ----------------------------------------------------------

// One way of calling a function, read from its registered argument forms: the
// quoted word it starts with (a property name), if any, and how many arguments.
struct Form
{
    std::string word;
    int count;
};

struct Callee
{
    std::string name;
    lua_CFunction function;
    std::vector<std::string> words; // every quoted word of its argument forms
    std::vector<Form> forms;
    int creator = -1; // the family's *_Create function, whose object the calls act on
};

// "\"Frame\", index, bitmap path [, duration] / \"TicksPerFrame\", t" gives
// {Frame, 3}, {Frame, 4} and {TicksPerFrame, 2}; "—" gives {"", 0}.
std::vector<Form> ReadForms(const std::string &text)
{
    std::vector<Form> forms;
    size_t begin = 0;
    while (begin <= text.size())
    {
        size_t end = text.find(" / ", begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string form = text.substr(begin, end - begin);
        std::string word;
        const size_t open = form.find('"');
        if (open != std::string::npos && form.find_first_not_of(' ') == open)
        {
            const size_t close = form.find('"', open + 1);
            if (close != std::string::npos)
                word = form.substr(open + 1, close - open - 1);
        }
        int required = 0, optional = 0, depth = 0;
        bool any = false;
        for (char c : form)
        {
            if (c == '[')
                depth++;
            else if (c == ']')
                depth--;
            else if (c == ',')
                (depth > 0 ? optional : required)++;
            else if (std::isalnum(static_cast<unsigned char>(c)) || c == '"')
                any = true;
        }
        const int base = any ? required + 1 : 0;
        forms.push_back({word, base});
        if (optional > 0)
            forms.push_back({word, base + optional});
        begin = end + 3;
    }
    return forms;
}

std::string FamilyOf(const std::string &name)
{
    return name.substr(0, name.find('_'));
}

// Every registered function with the words and forms its registration gives.
std::vector<Callee> Callees()
{
    std::vector<Callee> callees;
    for (const ScriptFamily &family : RegisteredScriptFamilies())
        for (const ScriptFunction &function : family.functions)
        {
            Callee callee{function.name, function.function, {}, {}, -1};
            const std::string forms = function.arguments ? function.arguments : "";
            for (size_t open = forms.find('"'); open != std::string::npos; open = forms.find('"', open + 1))
            {
                const size_t close = forms.find('"', open + 1);
                if (close == std::string::npos)
                    break;
                callee.words.push_back(forms.substr(open + 1, close - open - 1));
                open = close;
            }
            callee.forms = ReadForms(forms);
            callees.push_back(std::move(callee));
        }
    for (Callee &callee : callees)
        for (size_t i = 0; i < callees.size(); i++)
            if (FamilyOf(callees[i].name) == FamilyOf(callee.name) && callees[i].name.ends_with("_Create") &&
                callees[i].name != callee.name)
                callee.creator = static_cast<int>(i);
    return callees;
}

const double kNumbers[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    2.0,
    3.0,
    0.5,
    -0.5,
    1.75,
    7.0,
    8.0,
    60.0,
    255.0,
    256.0,
    65535.0,
    65536.0,
    1e6,
    16777217.0,
    2147483647.0,
    -2147483648.0,
    2147483648.0,
    -2147483649.0,
    4294967296.0,
    9007199254740993.0,
    -9007199254740993.0,
    1e19,
    1e300,
    -1e300,
    1e-300,
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
};

const char *const kStrings[] = {
    "",
    "0",
    "1",
    "-1",
    "nan",
    "1e999",
    "0x7fffffff",
    "%s%n%x%p",
    "This",
    "Player",
    "NULL",
    "..",
    "/",
    "Root/",
    "Root/Images/Nothing",
    "X|",
    "KEY",
    "JOYBTN",
    "N",
    "B",
    "S",
    "I",
    "UI",
    "AsSound",
    "AsStream",
    "Data/Scripts/Nowhere.lua",
    "Timer", // the script-control movement's own counter
    "Seen",
};

class Caller
{
  public:
    Caller(uint64_t seed, const std::vector<Callee> &callees, std::set<std::string> words)
        : mRandom(seed), mCallees(callees), mWords(words.begin(), words.end())
    {
    }

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(mRandom); }
    bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }

    // Pushes one hostile value and describes it.
    void PushValue(lua_State *L, const Callee &callee, std::string &text)
    {
        const size_t kind = Pick(100);
        if (kind < 40)
        {
            const double value = kNumbers[Pick(std::size(kNumbers))];
            lua_pushnumber(L, value);
            char buffer[64];
            std::snprintf(buffer, sizeof(buffer), "%.17g", value);
            text += buffer;
        }
        else if (kind < 55)
        {
            const double value = std::uniform_int_distribution<int>(-20, 300)(mRandom);
            lua_pushnumber(L, value);
            text += std::to_string(static_cast<int>(value));
        }
        else if (kind < 70 && !callee.words.empty())
            PushText(L, callee.words[Pick(callee.words.size())], text);
        else if (kind < 78 && !mWords.empty())
            PushText(L, mWords[Pick(mWords.size())], text);
        else if (kind < 88)
            PushText(L, kStrings[Pick(std::size(kStrings))], text);
        else if (kind < 90)
            PushText(L, std::string(Pick(2) ? 70000 : 300, static_cast<char>('A' + Pick(26))), text);
        else if (kind < 93)
        {
            const bool value = Pick(2) == 1;
            lua_pushboolean(L, value);
            text += value ? "true" : "false";
        }
        else if (kind < 96)
        {
            lua_pushnil(L);
            text += "nil";
        }
        else if (kind < 98)
        {
            lua_createtable(L, 0, 0);
            lua_pushnumber(L, 1.0);
            lua_rawseti(L, -2, 1);
            text += "{1}";
        }
        else
        {
            lua_getglobal(L, "print");
            text += "print";
        }
    }

    // Pushes a plausible value: a small number or a name.
    void PushPlain(lua_State *L, const Callee &callee, std::string &text)
    {
        if (Chance(70))
        {
            const int value = std::uniform_int_distribution<int>(-4, 64)(mRandom);
            lua_pushnumber(L, value);
            text += std::to_string(value);
        }
        else if (!callee.words.empty() && Chance(50))
            PushText(L, callee.words[Pick(callee.words.size())], text);
        else
            PushText(L, "Fuzz" + std::to_string(Pick(4)), text);
    }

    // Makes one call of callee: usually in one of its registered forms (its
    // property name first, the right count) with hostile values, otherwise any
    // count of anything. Returns false when the call raised a Lua error.
    bool CallOne(lua_State *L, const Callee &callee, int index, bool plain)
    {
        const int base = lua_gettop(L);
        lua_pushcfunction(L, callee.function);
        std::string text = callee.name + "(";
        int count;
        std::string word;
        if (!callee.forms.empty() && (plain || Chance(75)))
        {
            const Form &form = callee.forms[Pick(callee.forms.size())];
            count = form.count;
            word = form.word;
        }
        else
            count = Chance(85) ? static_cast<int>(Pick(7)) : static_cast<int>(Pick(20));
        for (int i = 0; i < count; i++)
        {
            if (i > 0)
                text += ", ";
            if (i == 0 && !word.empty() && !Chance(5))
                PushText(L, word, text);
            else if (plain || Chance(30))
                PushPlain(L, callee, text);
            else
                PushValue(L, callee, text);
        }
        text += ")";
        {
            std::lock_guard lock(gCallMutex);
            std::snprintf(gCallText, sizeof(gCallText), "%s", text.c_str());
            gCallIndex = index;
        }
        if (mVerbose)
            Say("%d: %s\n", index, text.c_str());
        gCallStartCpu.store(CallerCpuMs());
        gCallStart.store(NowMs());
        const int status = lua_pcall(L, count, LUA_MULTRET, 0);
        gCallStart.store(0);
        bool ok = true;
        if (status != LUA_OK)
        {
            const char *message = lua_tostring(L, -1);
            Say("\n== seed %llu, call %d raised a Lua error: %s\n   %s\n", static_cast<unsigned long long>(gSeed),
                index, text.c_str(), message ? message : "(no message)");
            SayReplay();
            ok = false;
        }
        lua_settop(L, base);
        return ok;
    }

    // One step: a random function; for a family that creates objects, most often
    // on a fresh one of them (created with plausible values, made active, and
    // let go again after the call).
    bool Call(lua_State *L, int &index)
    {
        const Callee &callee = mCallees[Pick(mCallees.size())];
        const bool onFresh = callee.creator >= 0 && Chance(70);
        if (onFresh && !CallOne(L, mCallees[static_cast<size_t>(callee.creator)], index++, true))
            return false;
        if (!CallOne(L, callee, index++, false))
            return false;
        if (onFresh && Global().rDataLibrary)
            Global().rDataLibrary->PopActiveEntity();
        return true;
    }

    // Between calls: an entity, a part of a live enemy or nothing pushed as the
    // active object, one push taken back, or a tick of the world, so every call
    // meets every kind of object and what it set is then run.
    void ShuffleActive()
    {
        DataLibrary *library = Global().rDataLibrary;
        EntityManager *entities = Global().rEntityManager;
        if (!library)
            return;
        const size_t what = Pick(10);
        if (what == 2 && mPushed < 32)
        {
            library->PushActiveEntity(PartOfAFoe());
            mPushed++;
        }
        else if (what == 3 && entities)
            Tick(*entities);
        else if (what == 0 && mPushed < 32)
        {
            RootEntity *entity = nullptr;
            if (entities && Pick(4) != 0)
            {
                const int32_t id = static_cast<int32_t>(Pick(static_cast<size_t>(entities->GetLastID()) + 2));
                entity = entities->FindByID(id);
            }
            library->PushActiveEntity(entity);
            mPushed++;
        }
        else if (what == 1 && mPushed > 0)
        {
            library->PopActiveEntity();
            mPushed--;
        }
    }

    void SetVerbose(bool verbose) { mVerbose = verbose; }

  private:
    // The AI families have no creation call: their objects live inside enemies.
    // These enemies run (a logic script, on screen), half of them under a
    // script-control movement whose script runs every tick.
    Enemy *MakeFoe()
    {
        EntityManager *entities = Global().rEntityManager;
        if (!entities)
            return nullptr;
        auto *foe = new Enemy("FuzzFoe");
        foe->SetBoundingBoxSize(24.0f, 24.0f);
        foe->SetPositionAutoCenter(40.0f + static_cast<float>(Pick(160)), 40.0f + static_cast<float>(Pick(120)), 0.0f);
        foe->Health().SetHealth(1 + static_cast<int32_t>(Pick(5)));
        foe->SetLogicScript(kFoeLogic);
        if (Chance(50))
            if (auto *control =
                    dynamic_cast<AIScriptControl *>(foe->Movement().AddMovement(MovementKind::ScriptControl)))
                control->SetScript(kFoeSteering);
        entities->Register(foe->GetName(), foe);
        mFoes.push_back(foe->GetID());
        return foe;
    }

    Enemy *LiveFoe()
    {
        EntityManager *entities = Global().rEntityManager;
        while (entities && !mFoes.empty())
        {
            const size_t index = Pick(mFoes.size());
            if (auto *foe = dynamic_cast<Enemy *>(entities->FindByID(mFoes[index])))
                return foe;
            mFoes.erase(mFoes.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return nullptr;
    }

    RootObject *PartOfAFoe()
    {
        Enemy *foe = mFoes.size() < 8 && Chance(30) ? MakeFoe() : LiveFoe();
        if (!foe)
            foe = MakeFoe();
        if (!foe)
            return nullptr;
        switch (Pick(6))
        {
        case 0:
            return &foe->Movement();
        case 1:
            return &foe->Attacks();
        case 2:
            return &foe->Hitbox();
        case 3:
            // The script-control movement as its own script sees it: the active object.
            if (AIScriptControl *control = dynamic_cast<AIScriptControl *>(foe->Movement().GetCurrentMovement()))
                return control;
            return &foe->Movement();
        default:
            return foe;
        }
    }

    // One tick of the entities, sometimes with one of the heroine's shots over an
    // enemy first, so damage, deaths, movements, attacks and steering scripts run
    // on whatever the calls before set.
    void Tick(EntityManager &entities)
    {
        {
            std::lock_guard lock(gCallMutex);
            std::snprintf(gCallText, sizeof(gCallText), "(a tick of the entities)");
        }
        if (Enemy *foe = Chance(50) ? LiveFoe() : nullptr)
        {
            auto *shot = new RootProjectile();
            const HitboxRect &box = foe->Box();
            shot->SetBoxOffsets(0.0f, 0.0f, 8.0f, 8.0f);
            shot->SetPosition(box.left, box.top);
            shot->SetTargetFlags(ProjectileTarget::kEnemies);
            shot->SetDamage(static_cast<int32_t>(Pick(40)) - 2);
            shot->SetKeepOnScreenExit(true);
            entities.RegisterProjectile("FuzzShot", shot);
        }
        gCallStartCpu.store(CallerCpuMs());
        gCallStart.store(NowMs());
        entities.Update();
        entities.EndTick();
        gCallStart.store(0);
    }

    void PushText(lua_State *L, const std::string &value, std::string &text)
    {
        lua_pushlstring(L, value.data(), value.size());
        if (value.size() > 40)
            text += "string.rep('" + value.substr(0, 1) + "', " + std::to_string(value.size()) + ")";
        else
            text += "'" + value + "'";
    }

    std::mt19937_64 mRandom;
    const std::vector<Callee> &mCallees;
    std::vector<std::string> mWords;
    int mPushed = 0;
    bool mVerbose = false;
    std::vector<int32_t> mFoes; // identifiers: the calls may destroy them at any time

  public:
    static constexpr const char *kFoeLogic = "FuzzFoeLogic.lua";
    static constexpr const char *kFoeSteering = "FuzzFoeSteering.lua";
};

// The scripts the fuzzer's enemies run, written into the run's own directory.
void WriteFoeScripts()
{
    std::ofstream(Caller::kFoeLogic) << "local health = Enemy_GetProperty('Health')\n";
    std::ofstream(Caller::kFoeSteering)
        << "local runs = AISC_GetProperty('Timer')\n"
           "if not AISC_GetProperty('Seen') then AISC_DefineProperty('Seen', 'I', 0) end\n"
           "AISC_SetProperty('Seen', runs)\n"
           "AISC_PushOwner()\n"
           "Enemy_ExecMove(1, 0, 0)\n"
           "DL_PopActiveObject()\n";
}

// One seed in a fresh world. Returns the calls made and whether all went well.
bool RunSeed(uint64_t seed, const Options &options, int64_t &calls)
{
    gSeed = seed;
    // Game logic draws from rand(): each seed starts it afresh, so a replay is exact.
    std::srand(static_cast<unsigned>(seed));
    World world;
    const std::vector<Callee> callees = Callees();
    std::set<std::string> words;
    for (const Callee &callee : callees)
        words.insert(callee.words.begin(), callee.words.end());
    Caller caller(seed, callees, words);
    caller.SetVerbose(options.verbose);
    lua_State *L = world.State();
    for (int i = 0; i < options.calls;)
    {
        caller.ShuffleActive();
        const int before = i;
        const bool ok = caller.Call(L, i);
        calls += i - before;
        if (!ok)
            return false;
    }
    return true;
}

bool ParseOptions(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; i++)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seeds.push_back(std::strtoull(argv[++i], nullptr, 10));
        else if (arg == "--calls" && hasValue)
            options.calls = std::atoi(argv[++i]);
        else if (arg == "--seconds" && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (arg == "--budget-ms" && hasValue)
            options.budgetMs = std::atoi(argv[++i]);
        else if (arg == "--verbose")
            options.verbose = true;
        else
        {
            std::fprintf(stderr, "usage: %s [--seed N]... [--calls N] [--seconds S] [--budget-ms MS] [--verbose]\n",
                         argv[0]);
            return false;
        }
    }
    return options.calls > 0 && options.budgetMs > 0;
}
} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    if (options.seeds.empty() && options.seconds <= 0.0)
        options.seeds.push_back(1);

    // The engine's reports go to standard error by the thousand; they are muted
    // unless asked for. The sanitizers write to the descriptor itself, which stays.
    gOut = dup(2);
    if (!options.verbose)
        if (std::FILE *null = std::fopen("/dev/null", "w"))
            stderr = null;
    std::signal(SIGABRT, OnAbort);

    // Whatever a call writes lands in a directory of its own.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("zx-script-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    WriteFoeScripts();
    ResetGlobalState();

    pthread_getcpuclockid(pthread_self(), &gCallerClock);
    std::thread(Watchdog, options.budgetMs).detach();
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    int64_t calls = 0;
    int seedsRun = 0;
    bool ok = true;
    std::random_device device;
    for (size_t i = 0; ok; i++)
    {
        uint64_t seed;
        if (i < options.seeds.size())
            seed = options.seeds[i];
        else if (options.seconds > 0.0 && elapsed() < options.seconds)
            seed = (static_cast<uint64_t>(device()) << 32 | device()) % 1000000000000ULL;
        else
            break;
        Say("seed %llu\n", static_cast<unsigned long long>(seed));
        ok = RunSeed(seed, options, calls);
        seedsRun++;
    }
    const double seconds = elapsed();
    Say("%s: %d seeds, %lld calls in %.1f s (%.0f calls/s)\n", ok ? "clean" : "FAILED", seedsRun,
        static_cast<long long>(calls), seconds, seconds > 0.0 ? static_cast<double>(calls) / seconds : 0.0);
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(directory, ignored);
    return ok ? 0 : 1;
}
