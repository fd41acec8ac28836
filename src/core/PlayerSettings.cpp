/*
 * Reads and writes the player's settings text, which has one setting per line of
 * whitespace-separated words, and moves that text to and from disk. ParsePlayerSettings checks the
 * whole text, splits each line into words and hands every non-comment line to ParseLine. ParseLine
 * fills one field of PlayerSettings or fails with a reason, and any failure resets the settings
 * and reports the line number. FormatPlayerSettings writes the fields back in the line forms
 * ParseLine accepts. PlayerSettingsFile::Load reads and parses the file and marks an unusable one
 * to be kept aside; Save renames that file to .bad before writing new text through a temporary
 * file that is renamed over the target.
 */
#include "core/PlayerSettings.h"

#include "platform/ControlManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace
{
// Accepts only a base-10 integer of at most six characters inside [low, high], which keeps strtol
// far from overflowing a long. "12x", "" and "1000000" fail, and "-5" passes the length check but
// fails when low is 0; value is written only on success.
bool ReadInteger(const std::string &word, int32_t low, int32_t high, int32_t &value)
{
    if (word.empty() || word.size() > 6)
        return false;
    char *end = nullptr;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    // A non-null *end means characters followed the number; an empty word would also leave end at
    // the start, but it was refused above.
    if (*end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// The single word "-" means no input and yields kUnbound; any other word must be an integer in
// range.
bool ReadOptional(const std::string &word, int32_t low, int32_t high, int32_t &value)
{
    if (word == "-")
    {
        value = kUnbound;
        return true;
    }
    return ReadInteger(word, low, high, value);
}

// Buttons are numbers below kMaxJoystickButtons, and stick inputs are numbered from
// kJoystickStickBase in blocks of ten per stick, with only offsets 0 to 5 of each block accepted.
// Example: kJoystickStickBase + 13 has offset 3 and passes, while kJoystickStickBase + 17 has
// offset 7 and fails.
bool ReadPadInput(const std::string &word, int32_t &value)
{
    if (!ReadOptional(word, 0, kJoystickStickBase + 10 * kMaxJoystickSticks - 1, value))
        return false;
    // Between the buttons and the sticks, and past a stick's last axis, nothing answers.
    const int32_t offset = value - kJoystickStickBase;
    return value == kUnbound || value < kMaxJoystickButtons || (offset >= 0 && offset % 10 < 6);
}

// Refuses any byte below 32 other than line feed, carriage return and tab; bytes from 127 up, such
// as UTF-8, pass.
bool IsTextFile(const std::string &text)
{
    for (unsigned char c : text)
        if (c < 32 && c != '\n' && c != '\r' && c != '\t')
            return false;
    return true;
}

// One line's words; false with the reason when the line says nothing we know.
bool ParseLine(const std::vector<std::string> &words, PlayerSettings &settings, std::string &reason)
{
    // words is never empty here, because ParsePlayerSettings skips blank lines before calling.
    const std::string &name = words[0];
    // The count includes the setting's own name, so expect(2) means one value; a mismatch sets a
    // reason such as "bind takes 7 value(s)".
    auto expect = [&](size_t count)
    {
        if (words.size() == count)
            return true;
        reason = name + " takes " + std::to_string(count - 1) + " value(s)";
        return false;
    };
    int32_t value = 0;
    if (name == "music" || name == "sound")
    {
        if (!expect(2))
            return false;
        // A failed number sets the reason through the comma expression below, which assigns it and
        // then returns false.
        if (!ReadInteger(words[1], 0, 100, value))
            return reason = name + " must be a percentage from 0 to 100", false;
        (name == "music" ? settings.musicPercent : settings.soundPercent) = value;
        return true;
    }
    if (name == "fullscreen" || name == "controls-help")
    {
        if (!expect(2))
            return false;
        // Each switch has its own pair of exact lowercase words, so "On" or "yes" is refused.
        const char *yes = name == "fullscreen" ? "on" : "seen";
        const char *no = name == "fullscreen" ? "off" : "unseen";
        if (words[1] != yes && words[1] != no)
            return reason = name + " must be " + yes + " or " + no, false;
        if (name == "fullscreen")
            settings.fullscreen = words[1] == yes;
        else
            settings.controlsHelpSeen = words[1] == yes;
        return true;
    }
    if (name == "scale" || name == "dpad")
    {
        if (!expect(2))
            return false;
        // scale runs from 1 to kMaxWindowScale and dpad from 0 to kMaxJoystickSticks - 1, so dpad
        // is a stick index.
        const int32_t low = name == "scale" ? 1 : 0;
        const int32_t high = name == "scale" ? kMaxWindowScale : kMaxJoystickSticks - 1;
        if (!ReadInteger(words[1], low, high, value))
            return reason =
                       name + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high),
                   false;
        (name == "scale" ? settings.windowScale : settings.dpadStick) = value;
        return true;
    }
    if (name == "bind")
    {
        // Seven values follow the name: the control, the word keys, two keys, the word pad and two
        // pad inputs.
        if (!expect(8))
            return false;
        SettingsBinding binding;
        binding.control = words[1];
        ControlBinding primary, secondary;
        // The control name is checked by asking for its default bindings, and a false return means
        // the name is unknown; the defaults fetched are not used further here.
        if (!ControlManager::GetDefaultBindings(binding.control.c_str(), kDefaultDpadStick, primary, secondary))
            return reason = "there is no control named " + binding.control, false;
        if (words[2] != "keys" || words[5] != "pad")
            return reason = "bind reads: bind CONTROL keys KEY KEY pad INPUT INPUT", false;
        // Each of the two slots is checked key first and then pad, and the first bad word fails
        // the line.
        for (int32_t i = 0; i < 2; i++)
        {
            // Keycode 0 is refused; "-" leaves the slot unbound.
            if (!ReadOptional(words[3 + i], 1, kKeyCodeCount - 1, binding.keys[i]))
                return reason = "a key must be a keycode from 1 to " + std::to_string(kKeyCodeCount - 1) + " or -",
                       false;
            if (!ReadPadInput(words[6 + i], binding.pads[i]))
                return reason = "a pad input must be a button or stick direction number, or -", false;
        }
        // A later bind line for the same control replaces the earlier one and moves it to the end,
        // so bindings never holds two entries for one control.
        std::erase_if(settings.bindings, [&](const SettingsBinding &b) { return b.control == binding.control; });
        settings.bindings.push_back(binding);
        return true;
    }
    // Any other first word, including a misspelled setting, fails the whole file.
    reason = "unknown setting " + name;
    return false;
}

// kUnbound is written as "-", the form ReadOptional reads back.
std::string Word(int32_t value)
{
    return value == kUnbound ? "-" : std::to_string(value);
}
} // namespace

// Parsing starts from default settings every time, so a field not named in the text stays unset.
// The size check and the text check run before any line is read.
bool ParsePlayerSettings(const std::string &text, PlayerSettings &settings, std::string &error)
{
    settings = PlayerSettings{};
    if (text.size() > kMaxSettingsFileSize)
        return error = "the file is larger than a settings file can be", false;
    if (!IsTextFile(text))
        return error = "the file is not text", false;
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    while (std::getline(lines, line))
    {
        // number counts every line, comments and blank lines included, so an error names the line
        // a text editor shows.
        number++;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        // Only a first word starting with # marks a comment; a # later in a line counts as an
        // extra value and makes the line fail.
        if (words.empty() || words[0][0] == '#')
            continue;
        std::string reason;
        if (!ParseLine(words, settings, reason))
        {
            // A bad line discards everything parsed so far, so the caller never gets partial
            // settings.
            settings = PlayerSettings{};
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    return true;
}

// A field is written only if it holds a value, so an unset field stays unset after reading back.
// controls-help is a plain bool and is always written.
std::string FormatPlayerSettings(const PlayerSettings &settings)
{
    std::ostringstream out;
    out << "# Zarvoxel X player settings, written by the options screen.\n"
           "# Configuration.lua runs first; what is set here wins over it.\n";
    if (settings.musicPercent)
        out << "music " << *settings.musicPercent << "\n";
    if (settings.soundPercent)
        out << "sound " << *settings.soundPercent << "\n";
    if (settings.fullscreen)
        out << "fullscreen " << (*settings.fullscreen ? "on" : "off") << "\n";
    if (settings.windowScale)
        out << "scale " << *settings.windowScale << "\n";
    out << "controls-help " << (settings.controlsHelpSeen ? "seen" : "unseen") << "\n";
    if (settings.dpadStick)
        out << "dpad " << *settings.dpadStick << "\n";
    for (const SettingsBinding &b : settings.bindings)
        out << "bind " << b.control << " keys " << Word(b.keys[0]) << " " << Word(b.keys[1]) << " pad "
            << Word(b.pads[0]) << " " << Word(b.pads[1]) << "\n";
    return out.str();
}

// Only absolute paths are taken, first from XDG_CONFIG_HOME and then from HOME/.config; an empty
// result means no file is used.
std::string PlayerSettingsFile::DefaultDirectory()
{
    // Relative config homes are to be ignored, as the XDG rules say.
    const char *config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/zarvoxel-x";
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config/zarvoxel-x";
    return {};
}

// An empty directory leaves mPath empty, which turns Load into a successful no-op and makes Save
// fail with a message.
PlayerSettingsFile::PlayerSettingsFile(std::string directory) : mDirectory(std::move(directory))
{
    if (!mDirectory.empty())
        mPath = mDirectory + "/" + kFileName;
}

// The values and the keep-aside flag are reset first, so a second Load inherits nothing from the
// first.
bool PlayerSettingsFile::Load()
{
    mValues = PlayerSettings{};
    mKeepAside = false;
    if (mPath.empty())
        return true;
    // With an error code, status does not throw. A missing file returns quietly, while any other
    // failure gives a type other than regular and is reported below.
    std::error_code code;
    const auto status = std::filesystem::status(mPath, code);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    std::string error;
    std::string text;
    if (status.type() != std::filesystem::file_type::regular)
        error = "it is not a file";
    else if (std::FILE *file = std::fopen(mPath.c_str(), "rb"))
    {
        char buffer[4096];
        size_t read = 0;
        // Reading stops about one buffer past the size limit, so an oversized file is never read
        // whole and still fails ParsePlayerSettings' size check.
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= kMaxSettingsFileSize)
            text.append(buffer, read);
        if (std::ferror(file))
            error = "it could not be read";
        std::fclose(file);
    }
    else
        error = std::strerror(errno);
    // Success returns here. Every failure below logs once, clears the values and sets mKeepAside
    // so that the next Save keeps the old file.
    if (error.empty() && ParsePlayerSettings(text, mValues, error))
        return true;
    std::fprintf(stderr, "Settings file %s could not be used (%s); starting from the default settings.\n",
                 mPath.c_str(), error.c_str());
    mValues = PlayerSettings{};
    mKeepAside = true;
    return false;
}

bool PlayerSettingsFile::Save()
{
    if (mPath.empty())
    {
        std::fprintf(stderr, "Settings could not be saved: neither XDG_CONFIG_HOME nor HOME names a folder.\n");
        return false;
    }
    auto fail = [this](const char *what, const std::string &why)
    {
        std::fprintf(stderr, "Settings could not be saved to %s (%s: %s).\n", mPath.c_str(), what, why.c_str());
        return false;
    };
    std::error_code code;
    // create_directories reports no error when the folder already exists.
    std::filesystem::create_directories(mDirectory, code);
    if (code)
        return fail("creating the folder", code.message());
    if (mKeepAside)
    {
        // The unusable file stays for the player to look at, beside the new one.
        std::filesystem::rename(mPath, mPath + ".bad", code);
        // A rename error stops the save only while something still sits at mPath; if the file has
        // vanished meanwhile, saving goes on.
        if (code && std::filesystem::exists(std::filesystem::symlink_status(mPath, code)))
            return fail("moving the unusable file aside", code.message());
    }
    // The temporary file sits beside the target, so the final rename stays in one folder.
    const std::string temporary = mPath + ".tmp";
    std::FILE *file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return fail("opening a temporary file", std::strerror(errno));
    const std::string text = FormatPlayerSettings(mValues);
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Each step runs even after an earlier one has failed, so the file is always closed; written
    // stays true only if the write, flush, fsync and close all succeeded.
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written)
    {
        std::remove(temporary.c_str());
        return fail("writing", std::strerror(errno));
    }
    if (std::rename(temporary.c_str(), mPath.c_str()) != 0)
    {
        // errno is saved before remove, which may change it.
        const std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        return fail("replacing the old file", why);
    }
    // Only a completed save clears the flag, so later saves overwrite mPath instead of renaming it
    // aside again.
    mKeepAside = false;
    return true;
}
