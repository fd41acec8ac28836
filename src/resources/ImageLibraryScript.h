#pragma once
struct lua_State;
// DL_LoadBitmap, DL_ExtractBitmap, DL_ExtractPalette: images and palettes into the DataLibrary.
void RegisterImageLibraryScripts(lua_State *L);
