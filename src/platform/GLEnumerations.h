#pragma once
// The OpenGL constants scripts may name, for texture filtering and wrapping.
#include <cstdint>

void BuildEnumerationTable();
// False when the name is not in the table (or the table is not built yet).
bool LookupEnumeration(const char *name, int32_t &value);
