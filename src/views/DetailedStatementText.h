#pragma once

#include <QString>
#include <QStringList>

class CDetailedStatement;

// The detailed statement as lines of text for assistive technology, in the order the pages
// show it: the practice, the title and period, the note, per category its title, each row
// with its columns' titles ("Kód 101, Název Vyšetření, Počet 3, Cena za jednotku 150,50,
// Částka 451,50") and its subtotal, then the grand total and the day it was printed.
class CDetailedStatementText
{
public:
    static QStringList Lines(const CDetailedStatement& statement);
};
