#pragma once
// ToolArguments: the command line of one tlftool command. Options start with "-";
// each command names the flags it takes and the options that take a value, and
// anything else is refused so a typo never passes silently.
#include <map>
#include <set>
#include <string>
#include <vector>

class ToolArguments
{
  public:
    ToolArguments(std::set<std::string> flags, std::set<std::string> valued);

    // False with a message in GetError() for unknown options or a missing value.
    bool Parse(int argc, char **argv);
    const std::string &GetError() const { return mError; }

    bool Has(const std::string &option) const;
    // The value of an option, or fallback when it was not given.
    std::string Value(const std::string &option, const std::string &fallback) const;
    // Every value given for an option that may come more than once, in order.
    std::vector<std::string> Values(const std::string &option) const;
    const std::vector<std::string> &Positional() const { return mPositional; }

  private:
    std::set<std::string> mFlags;
    std::set<std::string> mValued;
    std::set<std::string> mGivenFlags;
    std::map<std::string, std::string> mValues;
    std::map<std::string, std::vector<std::string>> mAllValues;
    std::vector<std::string> mPositional;
    std::string mError;
};
