// Hostile inputs and failing writes, made to happen for real: special files in place of
// statements and code lists, sparse files of gigabytes, a full file system (a small tmpfs in
// a mount namespace of this test process), a file size limit (RLIMIT_FSIZE with SIGXFSZ
// ignored) and a memory cap (RLIMIT_DATA) on the program. Every case must end with a clear
// message, the failure of its command, and every old output byte for byte as it was.
#include "doc/Mekaro1Doc.h"
#include "framework/text/CodePage1250.h"
#include "framework/storage/PlatformFile.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The program may use this much private memory (heap, thread stacks; RLIMIT_DATA) and no
// more. A PDF export of a small statement needs between 30 and 40 MB of it (it fails under
// "prlimit --data" of 30 MB and runs under 40 MB), so the cap leaves about 100 MB for
// whatever an input makes the program allocate. Every hostile input must be refused within
// it; an unbounded allocation (a 2 GB name, a titles file of gigabytes) fails at once.
constexpr rlim_t kMemoryCapBytes = 140 * 1024 * 1024;
constexpr rlim_t kFileSizeLimitBytes = 4096;
const QByteArray kOldOutput = "old output\r\n";

struct RunResult
{
    int nExitCode = -1;
    QByteArray stdOut;
    QString strStdErr;
    qint64 nMilliseconds = 0;
};

struct ChildLimits
{
    rlim_t nMemoryBytes = kMemoryCapBytes;
    rlim_t nFileSizeBytes = RLIM_INFINITY;
};

// The memory cap is left out in a sanitizer build: AddressSanitizer reserves terabytes of
// address space and its shadow memory would count against the cap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCapMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCapMemory = false;
#else
constexpr bool kCapMemory = true;
#endif
#else
constexpr bool kCapMemory = true;
#endif

RunResult RunMekaro(const QStringList& arguments, const QString& workingDir, const QByteArray& input = {},
                    ChildLimits limits = {})
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.setChildProcessModifier([limits] {
        if (kCapMemory) {
            const rlimit memory{limits.nMemoryBytes, limits.nMemoryBytes};
            ::setrlimit(RLIMIT_DATA, &memory);
        }
        const rlimit fileSize{limits.nFileSizeBytes, limits.nFileSizeBytes};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        // An ignored SIGXFSZ stays ignored across exec: a write past the limit fails with EFBIG.
        ::signal(SIGXFSZ, SIG_IGN);
    });
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(MEKARO_EXECUTABLE), arguments);
    RunResult result;
    if (!process.waitForStarted(30000))
        return result;
    process.write(input);
    process.closeWriteChannel();
    // Generous: a case that blocks (a FIFO waiting for a writer) is killed and fails.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        result.strStdErr = u"<killed after 30 s>"_s;
        return result;
    }
    result.nMilliseconds = timer.elapsed();
    if (process.exitStatus() != QProcess::NormalExit) {
        result.strStdErr = u"<crashed> "_s + QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }
    result.nExitCode = process.exitCode();
    result.stdOut = process.readAllStandardOutput();
    result.strStdErr = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A file of nSize bytes that costs no disk space beyond its first bytes.
bool WriteSparseFile(const QString& path, const QByteArray& start, qint64 nSize)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(nSize);
}

QByteArray Le32(quint32 n)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(n, bytes.data());
    return bytes;
}

QByteArray Le64(double d)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(d, bytes.data());
    return bytes;
}

// The start of a statement with one standard item whose name is nNameLength bytes long
// (the 32-bit length prefix), without the name itself.
QByteArray StatementWithLongNameStart(quint32 nNameLength)
{
    return Le32(1) + Le32(0) + Le32(0) + Le64(100.0) + Le32(921) + "\xFF\xFF\xFF"_ba + Le32(nNameLength);
}

QByteArray StatementBytes(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    doc.WriteTo(buffer, &strError);
    return bytes;
}

// A statement of 100 standard items with names of 60 bytes: its CSV, PDF, statement file
// and code list files are all larger than the file size limit of the tests.
void FillLargeStatement(CMekaro1Doc& doc)
{
    for (int i = 0; i < 100; ++i)
        PutItem(doc, ItemCategory::Standard, 100 + i, QByteArray(60, 'a' + i % 26), 10.0f + i, i);
}

QByteArray LargeStatementBytes()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillLargeStatement(doc);
    return StatementBytes(doc);
}

// Three full tables with names of 1000 bytes: some 300 KB, several times a pipe's buffer.
QByteArray PipeStatementBytes()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < CMekaro1Doc::kTableSize; ++i)
            PutItem(doc, category, 1000 + i, QByteArray(1000, 'a' + i % 26), 1.5f * i, i, 0.25f * i);
    }
    return StatementBytes(doc);
}

QByteArray StatementWithValues(float fPrice, float fQuantity)
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItem(doc, ItemCategory::Standard, 900, "Prohlidka", 150.0f, 1);
    PutItem(doc, ItemCategory::Others, 7, "Anestetikum", fPrice, 0, fQuantity);
    return StatementBytes(doc);
}

const QByteArray kDefinitions = "<?xml version=\"1.0\"?>\r\n<Mekaro names=\"titles.def\">\r\n<STANDARD>\r\n"
                                "<item title=\"0\">\r\n  <code>921</code>\r\n  <charge>890.00</charge>\r\n </item>\r\n"
                                "</STANDARD>\r\n<PROTETIK>\r\n</PROTETIK>\r\n<OTHERS>\r\n</OTHERS>\r\n</Mekaro>\r\n";

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool MakeLink(const QString& target, const QString& path)
{
    return QFile::link(target, path);
}

// A character device node with the numbers of /dev/null, inside the test's own folder.
bool MakeDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool MakeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const bool bBound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bBound;
}

// --- Hostile inputs ----------------------------------------------------------------------

// Builds a case's files in dir; false when the system does not allow it.
using InputFixture = bool (*)(const QString& dir);

bool FifoStatement(const QString& dir) { return MakeFifo(dir + u"/s.mkr"_s); }
bool FolderStatement(const QString& dir) { return QDir(dir).mkdir(u"s.mkr"_s); }
bool DeviceStatement(const QString& dir) { return MakeLink(u"/dev/zero"_s, dir + u"/s.mkr"_s); }
bool FifoDefinitions(const QString& dir)
{
    return WriteFile(dir + u"/titles.def"_s, "Plomba\r\n") && MakeFifo(dir + u"/definice.xml"_s);
}
bool FifoTitles(const QString& dir)
{
    return WriteFile(dir + u"/definice.xml"_s, kDefinitions) && MakeFifo(dir + u"/titles.def"_s);
}
bool TitlesLinkToZero(const QString& dir)
{
    return WriteFile(dir + u"/definice.xml"_s, kDefinitions) && MakeLink(u"/dev/zero"_s, dir + u"/titles.def"_s);
}
bool SparseStatementOfOneName(const QString& dir)
{
    const quint32 nName = 0x7FFF0000; // 2 GB
    return WriteSparseFile(dir + u"/s.mkr"_s, StatementWithLongNameStart(nName), 0x7FFF0000 + 100);
}
bool StatementNameOver64KiB(const QString& dir)
{
    const quint32 nName = 64 * 1024 + 1;
    return WriteFile(dir + u"/s.mkr"_s,
                     StatementWithLongNameStart(nName) + QByteArray(nName, 'x') + Le32(0) + Le64(0.0));
}
bool StatementNanPrice(const QString& dir)
{
    return WriteFile(dir + u"/s.mkr"_s, StatementWithValues(std::numeric_limits<float>::quiet_NaN(), 1.0f));
}
bool StatementInfiniteQuantity(const QString& dir)
{
    return WriteFile(dir + u"/s.mkr"_s, StatementWithValues(35.0f, -std::numeric_limits<float>::infinity()));
}
bool TitlesOneHugeLine(const QString& dir)
{
    return WriteFile(dir + u"/definice.xml"_s, kDefinitions)
        && WriteSparseFile(dir + u"/titles.def"_s, "Plomba ", 100 * 1000 * 1000);
}
bool TitlesLineOver64KiB(const QString& dir)
{
    return WriteFile(dir + u"/definice.xml"_s, kDefinitions)
        && WriteFile(dir + u"/titles.def"_s, QByteArray(64 * 1024 + 1, 'n') + "\r\n");
}
bool SparseTitles2GB(const QString& dir)
{
    return WriteFile(dir + u"/definice.xml"_s, kDefinitions)
        && WriteSparseFile(dir + u"/titles.def"_s, "Plomba\r\n", qint64(2) * 1000 * 1000 * 1000);
}
bool Definitions16MBAttribute(const QString& dir)
{
    const QByteArray xml = "<?xml version=\"1.0\"?>\r\n<Mekaro names=\"titles.def\" note=\"" + QByteArray(16'000'000, 'a')
                         + "\">\r\n</Mekaro>\r\n";
    return WriteFile(dir + u"/definice.xml"_s, xml) && WriteFile(dir + u"/titles.def"_s, "Plomba\r\n");
}
bool NoFiles(const QString&) { return true; }

} // namespace

Q_DECLARE_METATYPE(InputFixture)

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void hostileInputIsRefused_data();
    void hostileInputIsRefused();
    void statementThroughAPipe_data();
    void statementThroughAPipe();
    void inputsAtTheirLimitsAreRead();

    void failingWriteKeepsTheOldFile_data();
    void failingWriteKeepsTheOldFile();

private:
    bool m_bNamespace = false;
    QString m_strNamespaceProblem;
};

// The test process gets a mount namespace of its own, in which it mounts small tmpfs file
// systems; the program started from it shares that namespace, nobody else sees them.
void TestHostileInput::initTestCase()
{
    if (::geteuid() != 0) {
        m_strNamespaceProblem = u"a full disk needs root for unshare -m and mount"_s;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        m_strNamespaceProblem = u"unshare -m is not available: "_s + QString::fromLocal8Bit(std::strerror(errno));
    } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_strNamespaceProblem = u"mount --make-rprivate failed: "_s + QString::fromLocal8Bit(std::strerror(errno));
    } else {
        m_bNamespace = true;
    }
}

namespace {

// A 64 KiB tmpfs mounted on a folder for one case, unmounted when the case ends.
class SmallTmpfs
{
public:
    bool Mount(const QString& dir)
    {
        if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        m_strDir = dir;
        return true;
    }
    ~SmallTmpfs()
    {
        if (!m_strDir.isEmpty())
            ::umount2(QFile::encodeName(m_strDir).constData(), MNT_DETACH);
    }

private:
    QString m_strDir;
};

} // namespace

// Fills the file system of dir up to its last page of 4 KiB: a writer then gets its first
// bytes written and the disk fills up on the way, the hardest case to notice.
static bool FillFileSystem(const QString& dir)
{
    const int fd = ::open(QFile::encodeName(dir + u"/filler"_s).constData(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(512, 'f');
    off_t nSize = 0;
    ssize_t nWritten = 0;
    while ((nWritten = ::write(fd, block.constData(), static_cast<size_t>(block.size()))) > 0)
        nSize += nWritten;
    const bool bFull = errno == ENOSPC && nSize > 4096 && ::ftruncate(fd, nSize - 4096) == 0;
    ::close(fd);
    return bFull;
}

void TestHostileInput::hostileInputIsRefused_data()
{
    QTest::addColumn<InputFixture>("fixture");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("memoryCap"); // 0: the usual cap

    const QStringList csv = {u"--export-csv"_s, u"out.csv"_s};
    const QStringList pdf = {u"--export-pdf"_s, u"out.csv"_s};
    const QStringList csvOfStatement = csv + QStringList{u"s.mkr"_s};
    const QStringList csvOfPipe = csv + QStringList{u"-"_s};
    const QString strStatementRefused = u"Soubor s.mkr nelze otevřít jako výkaz:\n"_s;

    QTest::newRow("statement is a FIFO") << &FifoStatement << csvOfStatement << QByteArray()
                                         << strStatementRefused + u"není obyčejný soubor, ale pojmenovaná roura (FIFO)"_s << qint64(0);
    QTest::newRow("statement is a folder") << &FolderStatement << csvOfStatement << QByteArray()
                                           << strStatementRefused + u"není obyčejný soubor, ale složka"_s << qint64(0);
    QTest::newRow("statement links to /dev/zero") << &DeviceStatement << (pdf + QStringList{u"s.mkr"_s}) << QByteArray()
                                                  << strStatementRefused + u"není obyčejný soubor, ale zařízení"_s << qint64(0);
    QTest::newRow("definice.xml is a FIFO")
        << &FifoDefinitions << csv << QByteArray()
        << u"Soubor definice.xml nelze načíst jako číselník:\nnení obyčejný soubor, ale pojmenovaná roura (FIFO)"_s << qint64(0);
    QTest::newRow("titles.def is a FIFO")
        << &FifoTitles << csv << QByteArray()
        << u"Soubor titles.def nelze načíst jako soubor s názvy kódů:\nnení obyčejný soubor, ale pojmenovaná roura (FIFO)"_s << qint64(0);
    QTest::newRow("titles.def links to /dev/zero")
        << &TitlesLinkToZero << csv << QByteArray()
        << u"Soubor titles.def nelze načíst jako soubor s názvy kódů:\nnení obyčejný soubor, ale zařízení"_s << qint64(0);
    QTest::newRow("sparse 2 GB statement of one 2 GB name")
        << &SparseStatementOfOneName << csvOfStatement << QByteArray()
        << strStatementRefused + u"je větší než povolených 16 MiB"_s << qint64(0);
    QTest::newRow("statement with a name over 64 KiB")
        << &StatementNameOver64KiB << csvOfStatement << QByteArray()
        << strStatementRefused + u"název položky je delší než povolených 64 KiB"_s << qint64(0);
    QTest::newRow("2 GB name announced through a pipe")
        << &NoFiles << csvOfPipe << StatementWithLongNameStart(0x7FFF0000) + QByteArray(1000, 'x')
        << u"Soubor - nelze otevřít jako výkaz:\nnázev položky je delší než povolených 64 KiB"_s << qint64(0);
    QTest::newRow("pipe of more than 16 MiB")
        << &NoFiles << csvOfPipe << QByteArray(16 * 1024 * 1024 + 1, '\0')
        << u"Soubor - nelze otevřít jako výkaz:\nje větší než povolených 16 MiB"_s << qint64(0);
    QTest::newRow("NaN price") << &StatementNanPrice << csvOfStatement << QByteArray()
                               << strStatementRefused + u"položka s kódem 7 nemá platnou cenu"_s << qint64(0);
    QTest::newRow("infinite quantity") << &StatementInfiniteQuantity << csvOfStatement << QByteArray()
                                       << strStatementRefused + u"položka s kódem 7 nemá platné množství"_s << qint64(0);
    QTest::newRow("titles.def of one 100 MB line")
        << &TitlesOneHugeLine << csv << QByteArray()
        << u"Soubor titles.def nelze načíst jako soubor s názvy kódů:\nje větší než povolených 8 MiB"_s << qint64(0);
    QTest::newRow("titles.def line over 64 KiB")
        << &TitlesLineOver64KiB << csv << QByteArray()
        << u"Soubor titles.def má na řádku 1 název delší než povolených 64 KiB!"_s << qint64(0);
    QTest::newRow("sparse 2 GB titles.def")
        << &SparseTitles2GB << csv << QByteArray()
        << u"Soubor titles.def nelze načíst jako soubor s názvy kódů:\nje větší než povolených 8 MiB"_s << qint64(0);
    QTest::newRow("16 MB attribute in definice.xml")
        << &Definitions16MBAttribute << csv << QByteArray()
        << u"Soubor definice.xml nelze načíst jako číselník:\nje větší než povolených 1 MiB"_s << qint64(0);
    // 16 MiB of zeros are a valid, empty statement, but holding them does not fit in 26 MiB
    // (a CSV export alone runs within 20 MiB): the failed allocation is the command's failure.
    QTest::newRow("no memory for a 16 MiB statement")
        << &NoFiles << csvOfPipe << QByteArray(16 * 1024 * 1024, '\0')
        << u"Soubor - nelze otevřít jako výkaz:\nnedostatek paměti"_s << qint64(26 * 1024 * 1024);
}

// Each case: exit status 1, the message on standard error, nothing on standard output, the
// old output untouched; the time it took is printed for the record.
void TestHostileInput::hostileInputIsRefused()
{
    QFETCH(InputFixture, fixture);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    QFETCH(qint64, memoryCap);
    if (memoryCap != 0 && !kCapMemory)
        QSKIP("the sanitizer build runs without a memory cap");

    QTemporaryDir dir;
    QVERIFY(fixture(dir.path()));
    QVERIFY(WriteFile(dir.filePath(u"out.csv"_s), kOldOutput));
    ChildLimits limits;
    if (memoryCap != 0)
        limits.nMemoryBytes = static_cast<rlim_t>(memoryCap);

    const RunResult result = RunMekaro(arguments, dir.path(), input, limits);

    qInfo("%s: exit %d in %lld ms", QTest::currentDataTag(), result.nExitCode, result.nMilliseconds);
    QVERIFY2(result.strStdErr.contains(message), qPrintable(result.strStdErr));
    QCOMPARE(result.nExitCode, 1);
    QVERIFY(result.stdOut.isEmpty());
    QCOMPARE(ReadFile(dir.filePath(u"out.csv"_s)), kOldOutput);
}

void TestHostileInput::statementThroughAPipe_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("-") << u"-"_s;
    QTest::newRow("/dev/stdin") << u"/dev/stdin"_s;
}

// "cat s.mkr | mekaro --export-csv - /dev/stdin": the whole statement comes through the pipe,
// larger than a pipe's buffer, and gives the same CSV as the file, on standard output or
// into a new file (which must not be taken for the statement: neither exists as a file).
void TestHostileInput::statementThroughAPipe()
{
    QFETCH(QString, statement);
    QTemporaryDir dir;
    const QByteArray bytes = PipeStatementBytes();
    QVERIFY(WriteFile(dir.filePath(u"s.mkr"_s), bytes));

    const RunResult fromFile = RunMekaro({u"--export-csv"_s, u"-"_s, u"s.mkr"_s}, dir.path());
    const RunResult toStandardOutput = RunMekaro({u"--export-csv"_s, u"-"_s, statement}, dir.path(), bytes);
    const RunResult toNewFile = RunMekaro({u"--export-csv"_s, u"new.csv"_s, statement}, dir.path(), bytes);

    QCOMPARE(fromFile.nExitCode, 0);
    QCOMPARE(fromFile.stdOut.count("\r\n"), 301);
    QCOMPARE(toStandardOutput.strStdErr, QString());
    QCOMPARE(toStandardOutput.nExitCode, 0);
    QCOMPARE(toStandardOutput.stdOut, fromFile.stdOut);
    QCOMPARE(toNewFile.strStdErr, QString());
    QCOMPARE(toNewFile.nExitCode, 0);
    QCOMPARE(ReadFile(dir.filePath(u"new.csv"_s)), fromFile.stdOut);
}

// Right at the limits everything is still read: a 64 KiB name in a statement, a titles line
// of 64 KiB, a definice.xml just under 1 MiB whose one attribute fills it (the case that
// costs the XML parser most, as it rescans an unfinished token at every block).
void TestHostileInput::inputsAtTheirLimitsAreRead()
{
    QTemporaryDir dir;
    const QByteArray longName(64 * 1024, 'n');
    {
        RecordingMessageSink messages;
        CMekaro1Doc doc(messages);
        PutItem(doc, ItemCategory::Standard, 921, longName, 10.0f, 2);
        QVERIFY(WriteFile(dir.filePath(u"s.mkr"_s), StatementBytes(doc)));
    }
    const QByteArray prefix = "<?xml version=\"1.0\"?>\r\n<Mekaro names=\"titles.def\" note=\"";
    const QByteArray rest = "\">\r\n<STANDARD>\r\n<item title=\"0\">\r\n  <code>921</code>\r\n  <charge>890.00</charge>\r\n"
                            " </item>\r\n</STANDARD>\r\n</Mekaro>\r\n";
    const QByteArray definitions = prefix + QByteArray(1024 * 1024 - prefix.size() - rest.size(), 'a') + rest;
    QCOMPARE(definitions.size(), 1024 * 1024);
    QVERIFY(WriteFile(dir.filePath(u"definice.xml"_s), definitions));
    QVERIFY(WriteFile(dir.filePath(u"titles.def"_s), longName + "\r\n"));

    const RunResult statement = RunMekaro({u"--export-csv"_s, u"-"_s, u"s.mkr"_s}, dir.path());
    const RunResult codeList = RunMekaro({u"--export-csv"_s, u"-"_s}, dir.path());

    qInfo("64 KiB name: %lld ms; 1 MiB definice.xml with a 64 KiB titles line: %lld ms", statement.nMilliseconds,
          codeList.nMilliseconds);
    QCOMPARE(statement.strStdErr, QString());
    QCOMPARE(codeList.strStdErr, QString());
    QCOMPARE(statement.nExitCode, 0);
    QCOMPARE(codeList.nExitCode, 0);
    const QByteArray line = "standard,921," + longName;
    // The item's line with its figures (columns added behind the amount do not matter here).
    QVERIFY(statement.stdOut.contains(line + ",2,0.00,10.00,20.00"));
    QVERIFY(codeList.stdOut.contains(line + ",0,0.00,890.00,0.00"));
}

// --- Failing writes ----------------------------------------------------------------------

namespace {

enum class Writer { Csv, Pdf, Statement, Definitions };
enum class WriteFault { FullDisk, FileSizeLimit, Fifo, Folder, Device, Socket };

// Sets RLIMIT_FSIZE of this process for one in-process write, SIGXFSZ ignored.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(bool bActive)
        : m_bActive(bActive)
    {
        if (!m_bActive)
            return;
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kFileSizeLimitBytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        if (!m_bActive)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    bool m_bActive;
    rlimit m_old{};
    sighandler_t m_oldHandler = SIG_DFL;
};

// The file a writer replaces, and the other files it writes with it.
QStringList TargetsOf(Writer writer)
{
    switch (writer) {
    case Writer::Csv:
        return {u"out.csv"_s};
    case Writer::Pdf:
        return {u"out.pdf"_s};
    case Writer::Statement:
        return {u"s.mkr"_s};
    case Writer::Definitions:
        break;
    }
    return {u"titles.def"_s, u"definice2.txt"_s, u"definice.xml"_s};
}

bool MakeSpecialFile(WriteFault fault, const QString& path)
{
    switch (fault) {
    case WriteFault::Fifo:
        return MakeFifo(path);
    case WriteFault::Folder:
        return QDir().mkdir(path);
    case WriteFault::Device:
        return MakeDevice(path);
    case WriteFault::Socket:
        return MakeSocket(path);
    case WriteFault::FullDisk:
    case WriteFault::FileSizeLimit:
        break;
    }
    return false;
}

struct WriteOutcome
{
    bool bOk = false;
    QString strMessages;
};

WriteOutcome RunWriter(Writer writer, const QString& dir, bool bFileSizeLimit)
{
    WriteOutcome outcome;
    if (writer == Writer::Csv || writer == Writer::Pdf) {
        const QString strOption = writer == Writer::Csv ? u"--export-csv"_s : u"--export-pdf"_s;
        ChildLimits limits;
        if (bFileSizeLimit)
            limits.nFileSizeBytes = kFileSizeLimitBytes;
        const RunResult result =
            RunMekaro({strOption, dir + u"/"_s + TargetsOf(writer).first(), u"big.mkr"_s}, dir + u"/../source"_s, {},
                      limits);
        qInfo("%s: exit %d in %lld ms", QTest::currentDataTag(), result.nExitCode, result.nMilliseconds);
        outcome.bOk = result.nExitCode == 0;
        outcome.strMessages = result.strStdErr;
        return outcome;
    }
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(dir));
    FillLargeStatement(doc);
    {
        const ScopedFileSizeLimit limit(bFileSizeLimit);
        outcome.bOk = writer == Writer::Statement ? doc.OnSaveDocument(dir + u"/s.mkr"_s) : doc.WriteDefinitions();
    }
    outcome.strMessages = messages.Texts().join(u'\n');
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(WriteFault)

void TestHostileInput::failingWriteKeepsTheOldFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<QString>("message");

    const QList<std::pair<Writer, const char*>> writers = {
        {Writer::Csv, "csv"}, {Writer::Pdf, "pdf"}, {Writer::Statement, "statement"}, {Writer::Definitions, "definitions"}};
    const QList<std::pair<WriteFault, const char*>> faults = {
        {WriteFault::FullDisk, "full disk"}, {WriteFault::FileSizeLimit, "file size limit"},
        {WriteFault::Fifo, "FIFO"},          {WriteFault::Folder, "folder"},
        {WriteFault::Device, "device"},      {WriteFault::Socket, "socket"}};
    for (const auto& [writer, pszWriter] : writers) {
        for (const auto& [fault, pszFault] : faults) {
            QString strMessage = u"Nemohu uložit soubor "_s;
            if (writer == Writer::Definitions && fault == WriteFault::FullDisk)
                strMessage = u"Stávající číselník nelze zazálohovat"_s; // the backup is written first
            else if (writer == Writer::Definitions)
                strMessage = u"Nemohu otevřít soubor "_s; // the update's own messages
            else if (fault == WriteFault::FullDisk)
                strMessage = u"zápis se nezdařil (%1)"_s.arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
            else if (fault == WriteFault::FileSizeLimit)
                strMessage = u"zápis se nezdařil (%1)"_s.arg(QString::fromLocal8Bit(std::strerror(EFBIG)));
            else
                strMessage = u"není obyčejný soubor, ale "_s;
            QTest::addRow("%s, %s", pszWriter, pszFault) << writer << fault << strMessage;
        }
    }
}

// Each writer against each failure: the command fails with its message and every file it
// would have replaced is as it was, a special file still the same special file.
void TestHostileInput::failingWriteKeepsTheOldFile()
{
    QFETCH(Writer, writer);
    QFETCH(WriteFault, fault);
    QFETCH(QString, message);

    QTemporaryDir root;
    const QString source = root.filePath(u"source"_s);
    const QString dir = root.filePath(u"target"_s);
    QVERIFY(QDir().mkpath(source) && QDir().mkpath(dir));
    QVERIFY(WriteFile(source + u"/big.mkr"_s, LargeStatementBytes()));
    SmallTmpfs tmpfs;
    if (fault == WriteFault::FullDisk) {
        if (!m_bNamespace)
            QSKIP(qPrintable(m_strNamespaceProblem));
        QVERIFY(tmpfs.Mount(dir));
    }

    const QStringList targets = TargetsOf(writer);
    const QString strTarget = dir + u"/"_s + targets.first();
    if (fault == WriteFault::FullDisk || fault == WriteFault::FileSizeLimit) {
        for (const QString& strName : targets)
            QVERIFY(WriteFile(dir + u"/"_s + strName, kOldOutput));
    } else if (!MakeSpecialFile(fault, strTarget)) {
        QSKIP("this system does not let the test make that kind of file");
    } else {
        for (const QString& strName : targets.mid(1))
            QVERIFY(WriteFile(dir + u"/"_s + strName, kOldOutput));
    }
    if (fault == WriteFault::FullDisk)
        QVERIFY(FillFileSystem(dir));
    const CFileKind::Kind targetKind = CPlatformFile::StatusOf(strTarget, CPlatformFile::Links::Follow).kind;
    const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const WriteOutcome outcome = RunWriter(writer, dir, fault == WriteFault::FileSizeLimit);

    QVERIFY2(outcome.strMessages.contains(message), qPrintable(outcome.strMessages));
    if (writer != Writer::Definitions)
        QVERIFY2(outcome.strMessages.contains(QDir::toNativeSeparators(strTarget)), qPrintable(outcome.strMessages));
    QVERIFY(!outcome.bOk);
    QCOMPARE(CPlatformFile::StatusOf(strTarget, CPlatformFile::Links::Follow).kind, targetKind);
    for (const QString& strName : targets) {
        if (CPlatformFile::StatusOf(dir + u"/"_s + strName, CPlatformFile::Links::Follow).kind == CFileKind::Kind::Regular)
            QCOMPARE(ReadFile(dir + u"/"_s + strName), kOldOutput);
    }
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
}

QTEST_GUILESS_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
