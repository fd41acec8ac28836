/*
 * String tests that pack and extract apply to lump names: a suffix test, and a check that a name
 * is usable as a relative path.
 */
#include "LumpFiles.h"

bool EndsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsSafeFileName(const std::string &name)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // Using <= lets a trailing '/' yield one last empty part, so it is refused. A leading '/'
    // gives an empty first part, so absolute names fail too. For example, "a//b" fails on its
    // middle part.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}
