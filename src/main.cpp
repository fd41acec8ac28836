/*
 * Program entry; ZarvoxelMain's result becomes the exit status.
 */
#include "core/MainLoop.h"

int main(int argc, char **argv)
{
    return ZarvoxelMain(argc, argv);
}
