#pragma once

// What applying an undo step does to the code list (the codes, names and prices of the
// three tables), and so to the document's flag of a changed code list (IsCodeListChanged).
enum class CodeListEffect {
    None,    // only a figure changed (filling): the flag stays as it is
    Changed, // the code list was changed (add, remove, edit, delete): the flag is set
    Undone,  // a change of the code list was taken back: the flag tells whether the list
             // still differs from the one the definitions files were last written from
};
