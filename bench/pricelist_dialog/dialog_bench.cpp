// The price list's preview as the window opens it, beside its floor, one run per process
// (bench/pricelist_dialog/run.sh runs them alternately and prints the medians):
//
//   mekaro_pricelist_dialog_bench write FILE ROWS   writes a generated price list
//   mekaro_pricelist_dialog_bench program FILE      the file opened as the command opens it,
//       read, planned against a full statement (3 x 100 codes) and shown in the preview
//       dialog ("Načíst ceník"), until the dialog's first paint is done;
//   mekaro_pricelist_dialog_bench show FILE         the preview dialog as program, left open
//       (to look at it);
//   mekaro_pricelist_dialog_bench floor FILE        the same file read with QFile and split
//       into its fields as views on the bytes, and an empty dialog with a list shown, until
//       its first paint is done.
//
// Each prints how long the window's thread was kept from its events (from the start of the
// work to the end of the first paint: nothing in between lets the event loop run), in wall
// time and in the thread's own processor time (which other programs on a busy machine
// change less), and the process's peak resident memory while the dialog is open.
#include "doc/CodeTables.h"
#include "doc/InputLimits.h"
#include "doc/PriceListPreview.h"
#include "framework/document/MessageSink.h"
#include "framework/storage/SourceFile.h"
#include "views/PriceListDlg.h"

#include <QApplication>
#include <QByteArrayView>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstring>

namespace {

class SilentMessageSink : public CMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon, MessageButtons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(strText));
        return IDOK;
    }
};

// The rows of bench_pricelist.cpp: distinct codes in all three tables, Czech names,
// decimal commas.
bool WriteList(const QString& path, int nRows)
{
    const char* const tables[] = {"S", "PR", "OST"};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray line = "K\xC3\xB3" "d;N\xC3\xA1zev;Cena;Kategorie\r\n";
    for (int i = 0; i < nRows; ++i) {
        line += QByteArray::number(100000 + i) + ";V\xC3\xBDpl\xC5\x88 " + QByteArray::number(i % 977) + ';'
                + QByteArray::number(i % 5000) + ',' + QByteArray::number(10 + i % 90) + ';' + tables[i % 3] + "\r\n";
        if (file.write(line) != line.size())
            return false;
        line.clear();
    }
    return file.size() <= InputLimits::kPriceListBytes;
}

CCodeTables FullStatement()
{
    CCodeTables statement;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < CCodeTables::kTableSize; ++i) {
            CCodeItem item;
            item.m_nCode = 1000 * (int(category) + 1) + i;
            item.m_strName = "Vykon";
            item.m_fPrice = 100.0f;
            statement.Append(category, item);
        }
    }
    return statement;
}

// Notes the end of the first paint of a widget.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && !m_timer.isValid()) {
            m_pPainted = pObject;
            m_timer.start();
        }
        return false;
    }
    // True once a paint event has been handled (the filter sees it before its handler).
    bool Painted() const { return m_timer.isValid(); }

private:
    QObject* m_pPainted = nullptr;
    QElapsedTimer m_timer;
};

qint64 UntilPainted(QWidget& dialog, QWidget& list, const QElapsedTimer& work)
{
    FirstPaint paint;
    list.installEventFilter(&paint);
    dialog.show();
    while (!paint.Painted())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The paint event that was seen is handled within the same processEvents call.
    const qint64 nMilliseconds = work.elapsed();
    list.removeEventFilter(&paint);
    return nMilliseconds;
}

// The floor's work: every field of every line as a view on the bytes.
qsizetype SplitIntoFields(const QByteArray& bytes)
{
    const QByteArrayView all(bytes);
    qsizetype nFields = 0;
    for (qsizetype nStart = 0; nStart < all.size();) {
        qsizetype nEnd = all.indexOf('\n', nStart);
        if (nEnd < 0)
            nEnd = all.size();
        QByteArrayView line = all.sliced(nStart, nEnd - nStart);
        for (qsizetype nField = 0;;) {
            const qsizetype nSeparator = line.indexOf(';', nField);
            ++nFields;
            if (nSeparator < 0)
                break;
            nField = nSeparator + 1;
        }
        nStart = nEnd + 1;
    }
    return nFields;
}

double ThreadMilliseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return 1e3 * double(time.tv_sec) + 1e-6 * double(time.tv_nsec);
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "write") == 0)
        return WriteList(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3])) ? 0 : 1;
    const bool bShow = argc == 3 && std::strcmp(argv[1], "show") == 0;
    if (argc != 3 || (!bShow && std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "floor") != 0)) {
        std::fprintf(stderr, "usage: %s write FILE ROWS | program FILE | show FILE | floor FILE\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const CCodeTables statement = FullStatement();
    SilentMessageSink messages;
    qint64 nBlocked = 0;
    const double dCpuStart = ThreadMilliseconds();
    QElapsedTimer work;
    work.start();
    if (std::strcmp(argv[1], "floor") != 0) {
        QString strError;
        const std::unique_ptr<QIODevice> pFile =
            CSourceFile::Open(path, InputLimits::kPriceListBytes, CSourceFile::Input::FileOnly, &strError);
        std::optional<CPriceListPreview> preview =
            pFile ? CPriceListPreview::Start(CSourceFile::ContentsOf(*pFile), statement, &strError) : std::nullopt;
        if (!preview) {
            std::fprintf(stderr, "%s\n", qPrintable(strError));
            return 1;
        }
        CPriceListDlg dlg(*preview, path, messages, nullptr);
        if (bShow)
            return dlg.DoModal() == IDOK ? 0 : 3;
        nBlocked = UntilPainted(dlg, *dlg.Lines(), work);
        std::printf("blocked %lld ms   cpu %.1f ms   peak %ld KiB\n", static_cast<long long>(nBlocked),
                    ThreadMilliseconds() - dCpuStart, PeakKiB());
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        if (SplitIntoFields(bytes) < 4)
            return 1;
        QDialog dlg;
        auto* pLayout = new QVBoxLayout(&dlg);
        auto* pList = new QTreeWidget;
        pLayout->addWidget(pList);
        nBlocked = UntilPainted(dlg, *pList, work);
        std::printf("blocked %lld ms   cpu %.1f ms   peak %ld KiB\n", static_cast<long long>(nBlocked),
                    ThreadMilliseconds() - dCpuStart, PeakKiB());
    }
    return 0;
}
