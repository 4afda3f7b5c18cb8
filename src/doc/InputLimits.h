#pragma once

#include <QtGlobal>

// The largest inputs the program reads. Every file from outside is checked against its
// limit before its contents are read, so no input can make the program allocate more than
// a few tens of megabytes or work for long; a file over a limit is refused with a message
// naming the file and the limit. Each limit is far above anything a real file reaches.
namespace InputLimits {

// A statement file. A full statement (3 × 100 items, names of 255 bytes) is under 100 KB;
// 16 MiB still holds every table full of names of 50 KB.
constexpr qint64 kStatementBytes = 16 * 1024 * 1024;

// One name in a statement file. Names typed in the program or taken from a titles line are
// a line of text; 64 KiB is some hundred times the longest name a code list has.
constexpr qint64 kNameBytes = 64 * 1024;
// The same in characters, as an edit counts them: code page 1250 has one byte a character.
constexpr int kNameChars = int(kNameBytes);

// "definice.xml". The definitions update writes about 90 bytes per item, under 30 KB for
// the 300 items the tables hold; 1 MiB leaves room for comments and hand-made layouts.
constexpr qint64 kDefinitionsBytes = 1024 * 1024;

// The titles file ("titles.def"): at most 300 names are used, one per line; 8 MiB holds
// thousands of lines of names and unused lines besides.
constexpr qint64 kTitlesBytes = 8 * 1024 * 1024;

// One line of the titles file that an item names: the same bound as a name in a statement.
constexpr qint64 kTitleLineBytes = kNameBytes;

// A price list read from a CSV file. A published price list of all codes is some hundred
// kilobytes; 16 MiB holds tens of thousands of rows with long names and extra columns.
constexpr qint64 kPriceListBytes = 16 * 1024 * 1024;

// All names of a statement together. Every name goes into the statement file (with at most
// 32 bytes of its item around it) and into the titles file the definitions update writes
// (a line with its CR LF), so a code list or statement within this bound can always be
// saved, recovered and written back, and read again. 300 names of 255 bytes are 76 KB.
constexpr int kMaxItems = 300;
constexpr qint64 kNamesTotalBytes = kTitlesBytes - 64 * 1024;
static_assert(kNamesTotalBytes + kMaxItems * 32 <= kStatementBytes, "every statement within the bound reads back");

// The prices one item of a sum keeps apart (work performed at different prices): a price
// per month for years, far more than a practice's prices ever change.
constexpr int kPriceSegments = 100;

// The block behind the tables (period, note, the prices of summed work): at most
// 300 items × 100 prices × 20 bytes, with the note, is 0.6 MiB.
constexpr qint64 kStatementBlockBytes = 1024 * 1024;
static_assert(kMaxItems * (4 + kPriceSegments * 20) + 4 * 4000 + 64 <= kStatementBlockBytes,
              "every block within the bounds reads back");
static_assert(kNamesTotalBytes + kMaxItems * 32 + 12 + kStatementBlockBytes <= kStatementBytes,
              "every statement with its block reads back");
static_assert(kNamesTotalBytes + kMaxItems * 2 <= kTitlesBytes, "every titles file within the bound reads back");

} // namespace InputLimits
