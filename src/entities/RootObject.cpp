/*
 * Gives each object an ID from a counter that starts at 1 and only increases, and makes the data
 * library forget the object when it is destroyed.
 */
#include "entities/RootObject.h"

#include "core/GlobalState.h"
#include "scripting/DataLibrary.h"

namespace
{
int32_t gNextObjectID = 1;
} // namespace

RootObject::RootObject() : mID(gNextObjectID++) {}

RootObject::~RootObject()
{
    if (DataLibrary *library = Global().rDataLibrary)
        library->ForgetObject(this);
}
