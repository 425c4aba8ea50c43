// Writes the installations the benchmarks load, where they are missing.
#include "benchgames.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchgames::WriteMissing();
    return benchgames::Ready() ? 0 : 1;
}
