/*
 * Looks up GUI images and fonts in the global DataLibrary by path, and returns an entry only when
 * its registered deleter marks it as that type; a missing library or a null path gives null.
 */
#include "gui/GUIResources.h"

#include "core/GlobalState.h"
#include "resources/Bitmap.h"
#include "resources/Font.h"
#include "scripting/DataLibrary.h"

Bitmap *FindGUIBitmap(const char *path)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library || !path)
        return nullptr;
    void *entry = library->GetEntry(path);
    return entry && library->GetEntryDeleter(path) == DeleteBitmap ? static_cast<Bitmap *>(entry) : nullptr;
}

Font *FindGUIFont(const char *path)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library || !path)
        return nullptr;
    void *entry = library->GetEntry(path);
    return entry && library->GetEntryDeleter(path) == DeleteFont ? static_cast<Font *>(entry) : nullptr;
}
