#pragma once
// The tlftool commands. Each takes the arguments after its name and returns the
// process exit code: 0 done, 1 the work failed, 2 the command line was wrong.
struct ToolCommand
{
    const char *name;
    const char *summary;
    int (*run)(int argc, char **argv);
};

int RunListCommand(int argc, char **argv);
int RunExtractCommand(int argc, char **argv);
int RunPackCommand(int argc, char **argv);
int RunVerifyCommand(int argc, char **argv);
int RunBuildLevelCommand(int argc, char **argv);
int RunCheckLevelCommand(int argc, char **argv);
int RunImportTiledCommand(int argc, char **argv);

// Prints "tlftool CMD: message" on standard error and returns 2.
int UsageError(const char *command, const char *message);
