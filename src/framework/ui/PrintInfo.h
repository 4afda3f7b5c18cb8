#pragma once

class QPrinter;

// What a view and the print dialog share about a print job: the printer (the preview's
// own one while previewing), whether the pages go to the print preview, and the number of
// pages the job has (0 while unknown).
struct CPrintInfo
{
    QPrinter* m_pPrinter = nullptr;
    bool m_bPreview = false;
    int m_nMaxPage = 0;
};
