/*
 * Reads a file in binary mode into a string, failing when it cannot be opened or the stream goes
 * bad.
 */
#include "WholeFile.h"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::string &path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}
