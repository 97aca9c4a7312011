#pragma once
// The program's window icon, drawn by the program.
#include <QIcon>

QIcon ProgramIcon();
