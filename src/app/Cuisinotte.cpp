/*
 * The program's entry: runs the main block with command-line reading on.
 */
#include "MainBlock.h"

int main(int argc, char *argv[])
{
    app::MainBlock::Options options;
    options.readCommandLine = true;
    return app::MainBlock::run(argc, argv, options);
}
