/*
 * Splits a command line into given flags, options with values and positional words, checking every
 * word that starts with "-" against the sets the command supplied. Parse fills the stored sets and
 * maps that Has, Value and Values then read, so Parse must run first.
 */
#include "ToolArguments.h"

ToolArguments::ToolArguments(std::set<std::string> flags, std::set<std::string> valued)
    : mFlags(std::move(flags)), mValued(std::move(valued))
{
    // "--help" and "-h" are always accepted, so every command can answer them without listing
    // them.
    mFlags.insert("--help");
    mFlags.insert("-h");
}

bool ToolArguments::Parse(int argc, char **argv)
{
    bool optionsEnded = false;
    for (int i = 0; i < argc; i++)
    {
        std::string arg = argv[i];
        // The empty word, a lone "-" and every word after "--" count as positional.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
        {
            mPositional.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        if (mFlags.count(arg))
        {
            mGivenFlags.insert(arg);
            continue;
        }
        if (!mValued.count(arg))
        {
            mError = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc)
        {
            mError = "option " + arg + " needs a value";
            return false;
        }
        // The ++i consumes the next word even if it starts with "-", so "-o -x" gives -o the value
        // "-x". A repeated option keeps only its last value for Value but all of them for Values:
        // "-i a -i b" gives "b" and {"a", "b"}.
        mValues[arg] = argv[++i];
        mAllValues[arg].push_back(mValues[arg]);
    }
    return true;
}

bool ToolArguments::Has(const std::string &option) const
{
    return mGivenFlags.count(option) || mValues.count(option);
}

std::string ToolArguments::Value(const std::string &option, const std::string &fallback) const
{
    auto found = mValues.find(option);
    return found == mValues.end() ? fallback : found->second;
}

std::vector<std::string> ToolArguments::Values(const std::string &option) const
{
    auto found = mAllValues.find(option);
    return found == mAllValues.end() ? std::vector<std::string>{} : found->second;
}
