/*
 * Tests LikeNgrams by turning each LikeNgram it yields into "text@at" and comparing the list, in
 * order, with the expected list for each LIKE pattern. The rows show literal runs split at
 * unescaped % and _, and escaped characters kept as literals. They also show windows of three and
 * five characters at each start, runs shorter than three kept whole, and a window whose text was
 * already seen left out.
 */
#include "data/LikeNgrams.h"

#include <QtTest>

class TestLikeNgrams : public QObject {
    Q_OBJECT
private slots:
    void windowsOfTheLiteralRuns_data();
    void windowsOfTheLiteralRuns();
};

void TestLikeNgrams::windowsOfTheLiteralRuns_data()
{
    // Each window as "text@at", at counted with three for the leading % and between runs.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("windows");

    QTest::newRow("three characters") << "%CER%" << QStringList{"CER@3"};
    // In "CERVE" each start gets a three-character window, and start 3 also gets a five-character
    // one right after it.
    QTest::newRow("five characters") << "%CERVE%" << QStringList{"CER@3", "CERVE@3", "ERV@4", "RVE@5"};
    QTest::newRow("two characters") << "%AB%" << QStringList{"AB@3"};
    QTest::newRow("one character") << "%A%" << QStringList{"A@3"};
    QTest::newRow("empty text") << "%%" << QStringList{};
    QTest::newRow("blank inside") << "%PAPAS Q%" << QStringList{"PAP@3", "PAPAS@3", "APA@4", "APAS @4",
                                                                "PAS@5", "PAS Q@5", "AS @6", "S Q@7"};
    // Later starts repeat AAA and AAAAA and are dropped, so only the first occurrence of a text
    // appears.
    QTest::newRow("repeated window once") << "%AAAAAA%" << QStringList{"AAA@3", "AAAAA@3"};
    QTest::newRow("underscore splits") << "%AB_CDE%" << QStringList{"AB@3", "CDE@8"};
    // at adds each run's length plus three per wildcard: 3 + 3 + 3 = 9 for DE, then 9 + 2 + 3 = 14
    // for FGH.
    QTest::newRow("percent splits") << "%ABC%DE%FGH%" << QStringList{"ABC@3", "DE@9", "FGH@14"};
    QTest::newRow("short runs between wildcards") << "%A_B%A%" << QStringList{"A@3", "B@7"};
    // The backslash adds nothing to at: B_C starts one after AB_.
    QTest::newRow("escaped underscore is literal") << "%AB\\_C%" << QStringList{"AB_@3", "B_C@4"};
    QTest::newRow("escaped percent is literal") << "%10\\%X%" << QStringList{"10%@3", "0%X@4"};
    // A text ending in a backslash escapes the closing %: the name must end with "AB%".
    QTest::newRow("trailing backslash") << "%AB\\%" << QStringList{"AB%@3"};
    QTest::newRow("escaped backslash") << "%A\\\\B%" << QStringList{"A\\B@3"};
    QTest::newRow("apostrophe") << "%D'GA%" << QStringList{"D'G@3", "'GA@4"};
    QTest::newRow("accents are characters")
        << QString::fromUtf8("%ÑANDÚ%")
        << QStringList{QString::fromUtf8("ÑAN@3"), QString::fromUtf8("ÑANDÚ@3"), "AND@4", QString::fromUtf8("NDÚ@5")};
    // Characters outside the basic plane count once, as the server counts them.
    QTest::newRow("emoji") << QString::fromUtf8("%\U0001F600AB%") << QStringList{QString::fromUtf8("\U0001F600AB@3")};
}

void TestLikeNgrams::windowsOfTheLiteralRuns()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, windows);
    QStringList found;
    for (const LikeNgram& n : LikeNgrams(pattern)) {
        // size counts code points, not UTF-16 units, so the emoji row's window has size 3.
        QCOMPARE(n.size, int(n.text.toUcs4().size()));
        found.append(n.text + QLatin1Char('@') + QString::number(n.at));
    }
    QCOMPARE(found, windows);
}

QTEST_APPLESS_MAIN(TestLikeNgrams)
#include "tst_likengrams.moc"
