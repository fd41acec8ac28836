#pragma once
// The checks behind "tlftool verify", stricter than the engine needs to read an
// archive: the directory strictly sorted, every body behind the directory and
// apart from the others, every tag a clean type name, and every IMAGE, PALETTE
// and script lump readable by the engine's own readers with nothing left over.
#include "resources/TindleLumpManager.h"

#include <string>

// The first fault of an open archive in words, or an empty string when it is sound.
std::string VerifyArchive(TindleLumpManager &manager);
