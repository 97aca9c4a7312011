// The file chooser that the operator picks a camera file or a settings text
// with, as a screen reader reaches it: every control named, opening and
// saving, in English and in Japanese with the toolkit's Japanese texts
// loaded as the program loads them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <cstdio>

#include "uikit/file_chooser.h"
#include "uikit/modal_run.h"
#include "uikit/tests/reachable_controls.h"

namespace {

// Covers four dialogs, open and save in each language. The driver inspects each one in place of
// exec(), so no operator is needed.
TEST(FileChooser, EveryReachableControlHasANameInBothLanguages) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("CamConf")));
    for (const bool japanese : {false, true}) {
        // The application keeps only a pointer to an installed translator, so it is declared here
        // to outlive both dialogs of the pass.
        QTranslator toolkitTexts;
        if (japanese) {
            // A failed load ends the test; otherwise the Japanese pass would walk English texts
            // and still succeed.
            ASSERT_TRUE(toolkitTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
            QCoreApplication::installTranslator(&toolkitTexts);
        }
        for (const bool open : {true, false}) {
            uikit::FileChooserRequest request;
            request.open = open;
            request.title = QStringLiteral("Camera file");
            request.folder = folder.path();
            request.filter = QStringLiteral("Camera file (*.ini)");
            request.defaultSuffix = QStringLiteral("ini");
            int walked = 0;
            uikit::ScopedModalDriver driver([&](QDialog& dialog) {
                // exec() would have shown the dialog; in its place the driver has to.
                dialog.show();
                const uikit::ReachableControls found = uikit::ReachControls(dialog);
                const QString summary = found.Summary(QStringLiteral("file chooser, %1 (%2)")
                                                          .arg(open ? QStringLiteral("open") : QStringLiteral("save"))
                                                          .arg(japanese ? QStringLiteral("ja") : QStringLiteral("en")));
                EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
                // A walk that reached nothing would have no unnamed control either, so the count
                // is checked too.
                EXPECT_GT(found.count, 0);
                std::printf("%s\n", summary.toUtf8().constData());
                ++walked;
                dialog.reject();
            });
            EXPECT_FALSE(uikit::ActiveFileChooser().Choose(nullptr, request).has_value());
            // A chooser that gave up before running its dialog would also return no path; the
            // counter shows that the walk took place, and once.
            EXPECT_EQ(walked, 1);
        }
        // Taken out again so that later tests in the same process don't get Japanese texts.
        if (japanese) QCoreApplication::removeTranslator(&toolkitTexts);
    }
}

}  // namespace
