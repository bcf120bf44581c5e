// The real program started twice: the second copy ends at once, and a lock left behind by a copy
// that was killed does not keep the next one from starting.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <filesystem>

#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

// The process that holds the lock, as the lock file names it; 0 when there is none.
qint64 LockHolder(const QString& lockFile) {
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readLine().trimmed().toLongLong();
}

class Program {
public:
    explicit Program(const QString& runtimeFolder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(KESTRIN_BIN_DIR "/kestrin"), {});
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) kill();
    }
    QProcess& process() { return process_; }
    void kill() {
        process_.kill();
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

TEST(SingleInstance, SecondCopyEndsAtOnceAndAStaleLockIsTakenOver) {
    kestrin::testing::TemporaryFolder runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);  // as XDG asks
    const QString folder = QString::fromStdString(runtime.path().string());
    const QString lockFile = folder + "/kestrin.lock";

    Program first(folder);
    ASSERT_TRUE(first.process().waitForStarted(10000));
    ASSERT_TRUE(WaitUntil([&] { return LockHolder(lockFile) == first.process().processId(); }, 20000));

    Program second(folder);
    ASSERT_TRUE(second.process().waitForFinished(20000)) << "the second copy keeps running";
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(first.process().state(), QProcess::Running);

    first.kill();  // a crash: the lock stays behind
    ASSERT_EQ(LockHolder(lockFile), first.process().processId());

    Program third(folder);
    ASSERT_TRUE(third.process().waitForStarted(10000));
    EXPECT_TRUE(WaitUntil([&] { return LockHolder(lockFile) == third.process().processId(); }, 20000));
    EXPECT_EQ(third.process().state(), QProcess::Running);
}

}  // namespace
}  // namespace kestrin::app::testing
