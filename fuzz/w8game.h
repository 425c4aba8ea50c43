#pragma once

#include <QByteArray>
#include <QString>

// A Wizardry 8 folder whose archives name every file the program loads, with
// no data of their own: the fuzzer's input supplies the files as loose files.
namespace fuzz {

QString FreshW8Folder();

}  // namespace fuzz
