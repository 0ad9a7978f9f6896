/*
 * Exercises the ticket markup helpers and the recording print surface they draw on. CenterText and
 * RightAlignText are checked as pure functions of a width and a text. PrintTicketLine is run onto
 * a RecordingPrintSurface in character units, and the surface's recorded lines, the bold flag of
 * each line start and its final bold state are compared with rows that are partly built with
 * CenterText itself. The remaining tests check the surface alone: column padding and overwriting,
 * positions in each scale unit, pictures, and an error thrown on request.
 */
#include "print/PrintMarkup.h"
#include "print/RecordingPrintSurface.h"

#include <QPainter>
#include <QtTest>

class TestPrintMarkup : public QObject {
    Q_OBJECT
private slots:
    void centerText_data();
    void centerText();
    void rightAlignText_data();
    void rightAlignText();
    void printTicketLine_data();
    void printTicketLine();
    void recordingLinesFollowColumns();
    void recordingPositionsPerUnit_data();
    void recordingPositionsPerUnit();
    void recordingFailsWhenAsked();
};

namespace {
// Builds a string of n spaces so that each expected row states its padding as a count.
QString Blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}
} // namespace

void TestPrintMarkup::centerText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // 71 wide with 3 letters leaves 68 blanks, split evenly as 34 on each side.
    QTest::newRow("71, three letters") << 71 << "abc" << Blanks(34) + "abc" + Blanks(34);
    QTest::newRow("10, four letters") << 10 << "abcd" << Blanks(3) + "abcd" + Blanks(3);
    // 9 wide with 4 letters leaves 5 blanks, which cannot split evenly, so the left gets 2 and the
    // right gets the extra one.
    QTest::newRow("9, odd padding goes right") << 9 << "abcd" << Blanks(2) + "abcd" + Blanks(3);
    // The text is trimmed to "ab" before centring: 6 - 2 = 4 blanks, 2 on each side.
    QTest::newRow("blanks trimmed first") << 6 << "  ab   " << Blanks(2) + "ab" + Blanks(2);
    // A text that trims to nothing gives an empty string, not a line of blanks.
    QTest::newRow("only blanks") << 10 << "    " << QString();
    QTest::newRow("empty") << 10 << "" << QString();
    QTest::newRow("exact width") << 4 << "abcd"
                                 << "abcd";
    // Text past the width is cut to its first width characters and gets no padding.
    QTest::newRow("longer is cut") << 3 << "abcdef"
                                   << "abc";
}

void TestPrintMarkup::centerText()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CenterText(width, text), expected);
}

void TestPrintMarkup::rightAlignText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("10, five chars") << 10 << "12.50" << Blanks(5) + "12.50";
    QTest::newRow("5, five chars") << 5 << "12.50"
                                   << "12.50";
    // The padding is counted from the untrimmed length: 10 - 6 = 4 blanks, followed by the trimmed
    // "12.5", 8 characters in all.
    QTest::newRow("surrounding blanks come out shorter") << 10 << " 12.5 " << Blanks(4) + "12.5";
    // A text longer than the width is neither cut nor padded.
    QTest::newRow("longer amount kept whole") << 4 << "1,234.50"
                                              << "1,234.50";
    QTest::newRow("longer with blanks kept whole, trimmed") << 6 << "  1,234.50 "
                                                            << "1,234.50";
    // The untrimmed 7 characters exceed 5, so no padding is added even though the trimmed 4 would
    // fit.
    QTest::newRow("untrimmed longer, trimmed fits") << 5 << "  12.5 "
                                                    << "12.5";
    // Empty text still fills the width with blanks, unlike CenterText.
    QTest::newRow("empty") << 3 << "" << Blanks(3);
}

void TestPrintMarkup::rightAlignText()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RightAlignText(width, text), expected);
}

void TestPrintMarkup::printTicketLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<bool>>("bold");
    const QString wifi = QStringLiteral("WiFi Gratis para Clientes");
    // Centred lines use the 71-character ticket width. The expected lines come from CenterText, so
    // these rows check the handling of the markup and not the padding.
    QTest::newRow("centred bold") << "<c><b>" + wifi + "</b></c>" << QStringList{CenterText(71, wifi)}
                                  << QList<bool>{true};
    QTest::newRow("centred plain") << "<c>Gracias por su compra</c>"
                                   << QStringList{CenterText(71, "Gracias por su compra")} << QList<bool>{false};
    QTest::newRow("centre tags in capitals")
        << "<C>Hola</C>" << QStringList{CenterText(71, "Hola")} << QList<bool>{false};
    // Without a closing tag, the centre tag is dropped and the text is printed at the left as it
    // stands.
    QTest::newRow("open centre tag only: left, tag removed") << "<c>Hola" << QStringList{"Hola"} << QList<bool>{false};
    // Each plain or bold segment is recorded as its own line start, and the list of bold flags
    // follows those starts in order.
    QTest::newRow("plain then bold") << "Total a pagar: <b>$ 10.00</b>" << QStringList{"Total a pagar: ", "$ 10.00"}
                                     << QList<bool>{false, true};
    QTest::newRow("plain, bold, plain") << "a<B>b</B>c" << QStringList{"a", "b", "c"}
                                        << QList<bool>{false, true, false};
    QTest::newRow("bold without end") << "<b>sin cierre" << QStringList{"sin cierre"} << QList<bool>{true};
    // An empty bold segment still records a line start, with empty text.
    QTest::newRow("empty bold segment") << "<b></b>" << QStringList{""} << QList<bool>{true};
    QTest::newRow("trimmed") << "   texto  " << QStringList{"texto"} << QList<bool>{false};
    // Text that trims to nothing records no line at all.
    QTest::newRow("blanks only") << "     " << QStringList{} << QList<bool>{};
    QTest::newRow("empty") << "" << QStringList{} << QList<bool>{};
    // A centred text longer than the ticket continues, centred, instead of being cut.
    const QString words =
        QStringLiteral("Facturamos en linea con su numero de ticket durante todo el mes de la compra");
    // The break falls at a blank: the first 69 characters of the words form the first centred
    // line, and "compra" is centred on a second line.
    QTest::newRow("centred, longer than 71: broken at a blank")
        << "<c>" + words + "</c>"
        << QStringList{CenterText(71, words.left(69)), CenterText(71, QStringLiteral("compra"))}
        << QList<bool>{false, false};
    const QString digits = QStringLiteral("0123456789").repeated(8);
    // These are 80 digits with no blank: the first 71 fill a line uncentred, the other 9 are
    // centred on the next, and both lines are bold.
    QTest::newRow("centred, one word longer than 71: cut at 71")
        << "<c><b>" + digits + "</b></c>" << QStringList{digits.left(71), CenterText(71, digits.mid(71))}
        << QList<bool>{true, true};
    QTest::newRow("centred, exactly 71") << "<c>" + digits.left(71) + "</c>" << QStringList{digits.left(71)}
                                         << QList<bool>{false};
    // Each segment of a centred line is centred on its own line.
    QTest::newRow("centred, two segments")
        << "<c>Tel <b>55 1234</b></c>" << QStringList{CenterText(71, "Tel"), CenterText(71, "55 1234")}
        << QList<bool>{false, true};
}

void TestPrintMarkup::printTicketLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QList<bool>, bold);
    RecordingPrintSurface surface;
    // Character units make positions equal to column counts, so Lines() can be compared as plain
    // text.
    surface.SetScaleMode(ScaleUnit::Characters);
    PrintTicketLine(surface, text);
    QCOMPARE(surface.Lines(), lines);
    QList<bool> seen;
    for (const auto& op : surface.LineStarts())
        seen.append(op.bold);
    QCOMPARE(seen, bold);
    // Whatever the markup, the surface must be left with bold off after the line.
    QVERIFY(!surface.FontBold());
}

void TestPrintMarkup::recordingLinesFollowColumns()
{
    RecordingPrintSurface surface;
    surface.SetScaleMode(ScaleUnit::Characters);
    surface.SetFontName(QStringLiteral("FontA11"));
    surface.PrintText(QStringLiteral("Refresco"));
    // Printing 8 characters moves x to 8.
    QCOMPARE(surface.CurrentX(), 8.0);
    // Moving right past the text pads the line with blanks: 12 to reach column 20, then 9 more
    // after "2" to reach column 30.
    surface.SetCurrentX(20);
    surface.PrintText(QStringLiteral("2"));
    surface.SetCurrentX(30);
    surface.PrintLine(QStringLiteral("25.00"));
    // PrintLine ends the line, so x goes back to 0 and y moves one line down.
    QCOMPARE(surface.CurrentX(), 0.0);
    QCOMPARE(surface.CurrentY(), 1.0);
    // A NewLine with nothing printed records an empty line.
    surface.NewLine();
    surface.SetFontBold(true);
    surface.PrintText(QStringLiteral("XXXX"));
    surface.SetCurrentX(1); // back over printed text: overwrites
    surface.PrintText(QStringLiteral("ab"));
    surface.NewLine();
    surface.PrintText(QStringLiteral("fin"));
    surface.EndDoc();
    QVERIFY(surface.Ended());
    QCOMPARE(surface.Lines(), (QStringList{QStringLiteral("Refresco            2         25.00"), QString(),
                                           QStringLiteral("XabX"), QStringLiteral("fin")}));
    const auto starts = surface.LineStarts();
    // There is one start per recorded line, each carrying the font name, the bold flag and the y
    // at which it began. The third line starts at y 2 in character units.
    QCOMPARE(starts.size(), 4);
    QCOMPARE(starts[0].fontName, QStringLiteral("FontA11"));
    QVERIFY(!starts[0].bold);
    QVERIFY(starts[2].bold);
    QCOMPARE(starts[2].y, 2.0);
}

void TestPrintMarkup::recordingPositionsPerUnit_data()
{
    QTest::addColumn<ScaleUnit>("unit");
    QTest::addColumn<double>("perChar");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<double>("width");
    QTest::newRow("twips") << ScaleUnit::Twips << 120.0 << 240.0 << 4080.0;
    QTest::newRow("points") << ScaleUnit::Points << 6.0 << 12.0 << 204.0;
    QTest::newRow("characters") << ScaleUnit::Characters << 1.0 << 1.0 << 34.0;
}

void TestPrintMarkup::recordingPositionsPerUnit()
{
    QFETCH(ScaleUnit, unit);
    QFETCH(double, perChar);
    QFETCH(double, lineHeight);
    QFETCH(double, width);
    RecordingPrintSurface surface(4080);
    surface.SetScaleMode(unit);
    QCOMPARE(surface.ScaleWidth(), width);
    surface.PrintText(QStringLiteral("abcde"));
    QCOMPARE(surface.CurrentX(), 5 * perChar);
    surface.NewLine();
    QCOMPARE(surface.CurrentY(), lineHeight);
    // Moving to column 10 in this unit pads the line to that column.
    surface.SetCurrentX(10 * perChar);
    surface.PrintLine(QStringLiteral("x"));
    QCOMPARE(surface.Lines(), (QStringList{QStringLiteral("abcde"), Blanks(10) + "x"}));

    QPicture picture;
    QPainter p(&picture);
    p.fillRect(0, 0, 10, 10, Qt::black);
    p.end();
    // A picture is recorded as an op with its target rectangle as given and adds nothing to the
    // lines.
    surface.PaintPicture(picture, 1, 2, 3, 4);
    QCOMPARE(surface.Ops().last().kind, RecordingPrintSurface::Op::Picture);
    QCOMPARE(surface.Ops().last().rect, QRectF(1, 2, 3, 4));
}

void TestPrintMarkup::recordingFailsWhenAsked()
{
    RecordingPrintSurface surface;
    // With FailAfter(2), the first two calls succeed and the third throws PrintError.
    surface.FailAfter(2);
    surface.PrintLine(QStringLiteral("uno"));
    surface.PrintLine(QStringLiteral("dos"));
    try {
        surface.PrintLine(QStringLiteral("tres"));
        QFAIL("no PrintError");
    } catch (const PrintError& e) {
        QVERIFY(!e.Message().isEmpty());
    }
    // The failed call is not recorded, so only the two successful lines remain after EndDoc.
    surface.EndDoc();
    QCOMPARE(surface.Lines(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));
}

QTEST_MAIN(TestPrintMarkup)
#include "tst_printmarkup.moc"
