/*
 * Checks LikeTrigrams on LIKE patterns: it yields every three-character window of each run of
 * literal characters, in order of first appearance, each window only once. Bare % and _ end a run,
 * while a backslash makes the next character literal. Characters are counted as code points.
 */
#include "common/LikeTrigrams.h"

#include <QtTest>

class TestLikeTrigrams : public QObject {
    Q_OBJECT
private slots:
    void windowsOfTheLiteralRuns_data();
    void windowsOfTheLiteralRuns();
};

void TestLikeTrigrams::windowsOfTheLiteralRuns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("trigrams");

    QTest::newRow("three characters") << "%CER%" << QStringList{"CER"};
    QTest::newRow("overlapping windows") << "%CERVE%" << QStringList{"CER", "ERV", "RVE"};
    QTest::newRow("too short") << "%AB%" << QStringList{};
    QTest::newRow("empty text") << "%%" << QStringList{};
    QTest::newRow("blank inside") << "%PAPAS Q%" << QStringList{"PAP", "APA", "PAS", "AS ", "S Q"};
    // Three windows, all "AAA".
    QTest::newRow("repeated window once") << "%AAAAA%" << QStringList{"AAA"};
    // The run "AB" is too short, so only "CDE" is left.
    QTest::newRow("underscore splits") << "%AB_CDE%" << QStringList{"CDE"};
    QTest::newRow("percent splits") << "%ABC%DE%FGH%" << QStringList{"ABC", "FGH"};
    QTest::newRow("escaped underscore is literal") << "%AB\\_C%" << QStringList{"AB_", "B_C"};
    QTest::newRow("escaped percent is literal") << "%10\\%X%" << QStringList{"10%", "0%X"};
    // A text ending in a backslash escapes the closing %: the name must end with "AB%".
    QTest::newRow("trailing backslash") << "%AB\\%" << QStringList{"AB%"};
    // In the pattern itself this is A\\B, an escaped backslash, which leaves the single window
    // A\B.
    QTest::newRow("escaped backslash") << "%A\\\\B%" << QStringList{"A\\B"};
    QTest::newRow("apostrophe") << "%D'GA%" << QStringList{"D'G", "'GA"};
    QTest::newRow("accents are characters")
        << QString::fromUtf8("%ÑANDÚ%") << QStringList{QString::fromUtf8("ÑAN"), "AND", QString::fromUtf8("NDÚ")};
    // Characters outside the basic plane count once, as the server counts them.
    QTest::newRow("emoji") << QString::fromUtf8("%\U0001F600AB%") << QStringList{QString::fromUtf8("\U0001F600AB")};
}

void TestLikeTrigrams::windowsOfTheLiteralRuns()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, trigrams);
    // The whole list is compared, so the order and the absence of duplicates both matter.
    QCOMPARE(LikeTrigrams(pattern), trigrams);
}

QTEST_APPLESS_MAIN(TestLikeTrigrams)
#include "tst_liketrigrams.moc"
