#pragma once
// The shared failure reporters of script calls. A script call never raises a Lua
// error: it prints one of these texts and returns its failure result. Every
// reporter returns the number of Lua results it pushed, so a call can end with
// `return ReportInvalidArgs(L, "Name");`.
#include <cstdint>

struct lua_State;

// Muted reporters print nothing while this is set (LM_SetSilenceFlag).
extern bool gbScriptSilence;

int ReportInvalidArgs(lua_State *L, const char *name);
int ReportInvalidArgsNil(lua_State *L, const char *name);
int ReportWrongType(lua_State *L, const char *name);
int ReportWrongTypeNil(lua_State *L, const char *name);
int ReportCannotResolve(lua_State *L, const char *name, const char *property, int argumentCount);
// Never muted.
int ReportNoSuchProperty(lua_State *L, const char *name, const char *property);
// The never-muted fixed text some families use: "<name>:  Failed, invalid argument list\n".
int ReportFixedInvalidArgs(lua_State *L, const char *name);
// A count, size or index a script sets above what the engine allows: true, after
// "<name>:  Failed, <property> of <value> is above its limit of <limit>\n" (never
// muted), when value passes limit; false otherwise.
bool RefuseAboveLimit(const char *name, const char *property, int64_t value, int64_t limit);
