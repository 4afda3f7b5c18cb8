#include "app/MekaroGui.h"

int main(int argc, char* argv[])
{
    return RunMekaroWindow(argc, argv);
}
