#pragma once
// Readable names for tables of script calls run as parameterised tests:
// "OM_GetOption('NoSuchOption')" at index 3 becomes OM_GetOption_NoSuchOption_3.
#include <cctype>
#include <gtest/gtest.h>
#include <string>

template <typename Case>
std::string CallCaseName(const testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *c = info.param.call; *c && name.size() < 40; c++)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    return name + std::to_string(info.index);
}
