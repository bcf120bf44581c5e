// The real program started twice: the second copy hands the drawings it was given to the first,
// which lists them, and ends at once; a lock and a socket left behind by a copy that was killed
// do not keep the next one from starting and taking drawings; a second copy that finds no one to
// take its drawings ends all the same. With and without a runtime folder named by the
// environment (without one, Qt makes "runtime-<user>" in the temporary folder). The first copy
// shows its list on standard output (KESTRIN_PRINT_LIST).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <filesystem>
#include <optional>

#include "app/qt_handover_address.h"
#include "app/qt_instance_lock.h"
#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

// The file `name` somewhere under `folder`; empty when there is none.
QString FindUnder(const QString& folder, const QString& name) {
    QDirIterator found(folder, {name}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return found.hasNext() ? found.next() : QString();
}

// The process that holds the lock somewhere under `folder`, as the lock file names it; 0 when
// there is none.
qint64 LockHolder(const QString& folder) {
    const QString lock = FindUnder(folder, QStringLiteral("kestrin.lock"));
    QFile file(lock);
    if (lock.isEmpty() || !file.open(QIODevice::ReadOnly)) return 0;
    return file.readLine().trimmed().toLongLong();
}

enum class RuntimeFolder { named, unset };

class Program {
public:
    Program(RuntimeFolder runtime, const QString& folder, const QStringList& arguments = {},
            const QString& workingFolder = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("KESTRIN_PRINT_LIST", "1");
        if (runtime == RuntimeFolder::named) {
            environment.insert("XDG_RUNTIME_DIR", folder);
        } else {
            environment.remove("XDG_RUNTIME_DIR");
            environment.insert("TMPDIR", folder);
        }
        process_.setProcessEnvironment(environment);
        if (!workingFolder.isEmpty()) process_.setWorkingDirectory(workingFolder);
        process_.start(QStringLiteral(KESTRIN_BIN_DIR "/kestrin"), arguments);
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) kill();
    }
    QProcess& process() { return process_; }
    void kill() {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // The last target list the program printed; empty before the first.
    QStringList lastList() {
        printed_ += QString::fromUtf8(process_.readAllStandardOutput());
        QStringList lists = printed_.split(QStringLiteral("\n\n"));
        lists.removeLast();  // what follows the last whole list
        return lists.isEmpty() ? QStringList() : lists.last().split(u'\n');
    }

private:
    QProcess process_;
    QString printed_;
};

// A second copy ends at once and with success.
void ExpectEndsAtOnce(Program& program) {
    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the second copy keeps running";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_TRUE(program.process().readAllStandardOutput().isEmpty()) << "the second copy lists nothing";
}

class SingleInstance : public ::testing::TestWithParam<RuntimeFolder> {
protected:
    void SetUp() override {
        std::filesystem::permissions(runtime_.path(), std::filesystem::perms::owner_all);  // as XDG asks
        std::filesystem::create_directory(runtime_ / "elsewhere");
    }
    QString folder() const { return QString::fromStdString(runtime_.path().string()); }
    QString elsewhere() const { return QString::fromStdString((runtime_ / "elsewhere").string()); }

    kestrin::testing::TemporaryFolder runtime_;
};

TEST_P(SingleInstance, SecondCopyHandsItsDrawingsOverAndEndsAtOnce) {
    Program first(GetParam(), folder(), {QStringLiteral("/data/first.jww")});
    ASSERT_TRUE(first.process().waitForStarted(10000));
    const qint64 firstId = first.process().processId();  // 0 once the process is gone
    ASSERT_TRUE(WaitUntil([&] { return LockHolder(folder()) == firstId; }, 20000));
    ASSERT_TRUE(WaitUntil([&] { return first.lastList() == QStringList{"/data/first.jww"}; }, 20000));

    // Started in another folder than the first: its relative name is its own folder's.
    Program second(GetParam(), folder(), {"b.jww", "notes.txt", "/data/c.JWW", "/data/first.jww"}, elsewhere());
    ExpectEndsAtOnce(second);
    // The drawing listed already is not listed again.
    const QStringList expected = {"/data/c.JWW", "/data/first.jww", elsewhere() + "/b.jww"};
    EXPECT_TRUE(WaitUntil([&] { return first.lastList() == expected; }, 20000)) << first.lastList().join(u' ').toStdString();
    EXPECT_EQ(first.process().state(), QProcess::Running);

    first.kill();  // a crash: the lock and the socket stay behind
    ASSERT_EQ(LockHolder(folder()), firstId);

    Program third(GetParam(), folder());
    ASSERT_TRUE(third.process().waitForStarted(10000));
    const qint64 thirdId = third.process().processId();
    EXPECT_TRUE(WaitUntil([&] { return LockHolder(folder()) == thirdId; }, 20000));
    EXPECT_EQ(third.process().state(), QProcess::Running);

    Program fourth(GetParam(), folder(), {"/data/d.jww"});
    ExpectEndsAtOnce(fourth);
    EXPECT_TRUE(WaitUntil([&] { return third.lastList() == QStringList{"/data/d.jww"}; }, 20000));
}

INSTANTIATE_TEST_SUITE_P(Environments, SingleInstance,
                         ::testing::Values(RuntimeFolder::named, RuntimeFolder::unset),
                         [](const auto& info) {
                             return std::string(info.param == RuntimeFolder::named ? "RuntimeFolderNamed"
                                                                                   : "RuntimeFolderUnset");
                         });

// The lock is held by a copy that does not take drawings (it never listens, or never answers):
// the second copy gives up after its short wait and ends, showing nothing.
TEST(SingleInstanceWithoutTaker, SecondCopyEndsAllTheSame) {
    kestrin::testing::TemporaryFolder runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    const QString folder = QString::fromStdString(runtime.path().string());
    const QtInstanceLock lock(folder);
    ASSERT_EQ(lock.status(), desk::InstanceLock::Status::acquired);

    for (const bool listening : {false, true}) {
        std::optional<QLocalServer> deaf;  // accepts, never reads: this thread waits for the program
        if (listening) {
            ASSERT_TRUE(deaf.emplace().listen(HandoverAddress(folder)));
        }
        Program second(RuntimeFolder::named, folder, {"/data/a.jww"});
        ExpectEndsAtOnce(second);
    }
}

}  // namespace
}  // namespace kestrin::app::testing
