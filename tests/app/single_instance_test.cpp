// The real program started twice: the second copy ends at once, and a lock left behind by a copy
// that was killed does not keep the next one from starting. With and without a runtime folder
// named by the environment (without one, Qt makes "runtime-<user>" in the temporary folder).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <filesystem>

#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

// The process that holds the lock somewhere under `folder`, as the lock file names it; 0 when
// there is none.
qint64 LockHolder(const QString& folder) {
    QDirIterator found(folder, {QStringLiteral("kestrin.lock")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    if (!found.hasNext()) return 0;
    QFile file(found.next());
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readLine().trimmed().toLongLong();
}

enum class RuntimeFolder { named, unset };

class Program {
public:
    Program(RuntimeFolder runtime, const QString& folder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (runtime == RuntimeFolder::named) {
            environment.insert("XDG_RUNTIME_DIR", folder);
        } else {
            environment.remove("XDG_RUNTIME_DIR");
            environment.insert("TMPDIR", folder);
        }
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

class SingleInstance : public ::testing::TestWithParam<RuntimeFolder> {};

TEST_P(SingleInstance, SecondCopyEndsAtOnceAndAStaleLockIsTakenOver) {
    kestrin::testing::TemporaryFolder runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);  // as XDG asks
    const QString folder = QString::fromStdString(runtime.path().string());

    Program first(GetParam(), folder);
    ASSERT_TRUE(first.process().waitForStarted(10000));
    const qint64 firstId = first.process().processId();  // 0 once the process is gone
    ASSERT_TRUE(WaitUntil([&] { return LockHolder(folder) == firstId; }, 20000));

    Program second(GetParam(), folder);
    ASSERT_TRUE(second.process().waitForFinished(20000)) << "the second copy keeps running";
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(first.process().state(), QProcess::Running);

    first.kill();  // a crash: the lock stays behind
    ASSERT_EQ(LockHolder(folder), firstId);

    Program third(GetParam(), folder);
    ASSERT_TRUE(third.process().waitForStarted(10000));
    const qint64 thirdId = third.process().processId();
    EXPECT_TRUE(WaitUntil([&] { return LockHolder(folder) == thirdId; }, 20000));
    EXPECT_EQ(third.process().state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Environments, SingleInstance,
                         ::testing::Values(RuntimeFolder::named, RuntimeFolder::unset),
                         [](const auto& info) {
                             return std::string(info.param == RuntimeFolder::named ? "RuntimeFolderNamed"
                                                                                   : "RuntimeFolderUnset");
                         });

}  // namespace
}  // namespace kestrin::app::testing
