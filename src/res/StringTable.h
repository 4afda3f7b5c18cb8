#pragma once

#include <QString>

// The application's string table: status-bar prompts ("prompt\ntooltip"), the application
// name, the idle text and the windows' strings (seven fields split by "\n").
// An identifier without an entry gives an empty string.
QString LoadResourceString(unsigned nID);
