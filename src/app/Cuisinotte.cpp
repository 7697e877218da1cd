#include "MainBlock.h"

int main(int argc, char *argv[])
{
    return app::MainBlock::run(argc, argv);
}
