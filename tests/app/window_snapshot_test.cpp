// The real program started with KESTRIN_SNAPSHOT: it saves a picture of its main window, prints
// the target list as its command line filled it, and ends by itself; a picture that cannot be
// saved makes the exit status 1.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <filesystem>

#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

struct SnapshotRun {
    // Stays -1 when the run is given up on, so the comparisons with 0 and 1 in the tests fail as
    // well.
    int exitCode = -1;
    QStringList printed;
};

// Runs the built program in a child process whose environment is this one's plus three overrides,
// and hands back its exit status and the non-empty lines it printed.
SnapshotRun RunWithSnapshot(const QString& runtimeFolder, const QString& picture, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
    environment.insert("KESTRIN_SNAPSHOT", picture);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KESTRIN_BIN_DIR "/kestrin"), arguments);
    SnapshotRun run;
    // Also false when the program could not be started, so that case ends here too, with the
    // default result.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(10000);
        ADD_FAILURE() << "the program did not end by itself";
        return run;
    }
    // The exit code means something only after a normal exit; after a crash it is not valid.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    run.exitCode = program.exitCode();
    run.printed = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return run;
}

class WindowSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        // A runtime folder has to belong to its user alone. permissions() replaces the whole mode
        // by default, so access for group and others goes.
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    }
    // Only builds the path; nothing is created in the folder.
    QString in(const kestrin::testing::TemporaryFolder& folder, const QString& name) const {
        return QString::fromStdString(folder.path().string()) + '/' + name;
    }
    kestrin::testing::TemporaryFolder runtime;
    kestrin::testing::TemporaryFolder work;
};

TEST_F(WindowSnapshot, SavesTheMainWindowWithTheCommandLinesDrawingsListed) {
    const QString picture = in(work, QStringLiteral("window.png"));
    const QString plan = in(work, QStringLiteral("plan.jww"));
    const QString japanese = in(work, QStringLiteral(u"図面 B.JWW"));
    const SnapshotRun run = RunWithSnapshot(QString::fromStdString(runtime.path().string()), picture,
                                            {japanese, in(work, QStringLiteral("notes.txt")), plan});
    EXPECT_EQ(run.exitCode, 0);
    // The text file is left out, the upper-case extension is accepted, and the order is not that
    // of the command line.
    EXPECT_EQ(run.printed, (QStringList{plan, japanese}));

    const QImage image(picture);
    ASSERT_FALSE(image.isNull()) << picture.toStdString();
    AppHarness app;
    // The expected size comes from a window built in this process, so no pixel numbers are fixed
    // here.
    EXPECT_EQ(image.size(), app.window.grab().size());
}

TEST_F(WindowSnapshot, APictureThatCannotBeSavedEndsWithStatusOne) {
    const QString plan = in(work, QStringLiteral("plan.jww"));
    // Nobody creates the folder "missing", so the save has nowhere to go; the list must be printed
    // all the same.
    const SnapshotRun run = RunWithSnapshot(QString::fromStdString(runtime.path().string()),
                                            in(work, QStringLiteral("missing/window.png")), {plan});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.printed, QStringList{plan});
}

}  // namespace
}  // namespace kestrin::app::testing
