#pragma once

#include <QString>

// The application's string table: status-bar prompts ("prompt\ntooltip"), the application
// name, the idle text and the document template strings (seven fields split by "\n").
// An identifier without an entry gives an empty string.
QString LoadResourceString(unsigned nID);

// The status-bar prompt of a command (the text before "\n").
QString CommandPrompt(unsigned nID);
// The tooltip of a command (the text after "\n"), empty when it has none.
QString CommandTooltip(unsigned nID);
